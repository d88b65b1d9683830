// The level drawn after its set-up: the scene of the file, the camp's and the tree's layouts
// drawn by their world objects over it, and nothing of what the set-up took out of the scene;
// then the level played on the update count.
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/level/board/LevelBoardFixture.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"

namespace leveldrawtest {
namespace {

using levelboardtest::LevelBoardTest;

TEST_F(LevelBoardTest, TheLevelIsDrawnAfterItsSetUp) {
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                   " max_butterlys_count='0'")));
    Step(100); // the fade-in has ended
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    // The camp's layout stands on its scene object's top-left (30, 30); the tree's on the
    // top-left of its 4 x 4 fallback picture (148, 38).
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");
}

// Ten seconds of play after the first click, headless: every list keeps its members and the
// level, whose goal is far from met, is neither won nor left.
TEST_F(LevelBoardTest, AStartedLevelRunsOnTheUpdateCount) {
    app.activeProfile = &profile;
    ASSERT_TRUE(Load(
        WriteLevel(3, "background='data/levels/level_3_back.xml' workers_at_main_building='2'",
                   "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
    board->SetLevelStarted(true);
    const float clock = board->GetBoardClock();
    Step(1000);
    EXPECT_NEAR(board->GetBoardClock(), clock + 10.0f, 0.05f);
    EXPECT_EQ(board->GetPersons().size(), 5u);
    EXPECT_EQ(board->GetBuildings().size(), 3u);
    EXPECT_EQ(board->GetResourceProducers().size(), 1u);
    EXPECT_FALSE(board->IsLevelCompleted());
    EXPECT_TRUE(app.switches.empty());
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    // The camp's layout, clear of its upgrade button standing on the building's position.
    EXPECT_EQ(pixel(35, 35), levelboardtest::Palette().at('R'));
}

// A worker at the camp is drawn when the camp's own layout asks for the persons working at it
// (another building's layout draws nobody); drawn there, it stays out of the next frame's depth
// order, and comes back the frame after.
TEST_F(LevelBoardTest, PersonsWorkingInABuildingAreDrawnByItsLayoutOnly) {
    const uint32_t white = 0xFFFFFFFFu;
    gFrameSequenceCache["images/persons/worker/stay/stay_"] = {
        AddImage("images/test/worker_look", 20, 10, white)};
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                   " max_butterlys_count='0' workers_at_main_building='1'")));
    Step(100);
    const std::vector<CBuilding*> buildings = board->GetBuildings();
    ASSERT_EQ(buildings[0]->GetTypeName(), "camp");
    CPerson* worker = board->GetPersons().front();
    worker->state = kPersonWork;
    worker->target = buildings[0];
    worker->firstWorker = true;
    worker->PlaceAt(120, 120);
    auto workerDrawn = [&] {
        int n = 0;
        for (int y = 90; y < 130; ++y)
            for (int x = 100; x < 150; ++x)
                n += pixel(x, y) == white ? 1 : 0;
        return n > 0;
    };

    drawFrame(
        [&](Ruba::Graphics& graphics) { board->SignalObjectGroup(graphics, buildings[1]->GetLayout()); });
    EXPECT_FALSE(workerDrawn()) << "by the research point's layout";
    drawFrame(
        [&](Ruba::Graphics& graphics) { board->SignalObjectGroup(graphics, buildings[0]->GetLayout()); });
    EXPECT_TRUE(workerDrawn()) << "by the camp's layout";
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_FALSE(workerDrawn()) << "in the depth order right after";
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_TRUE(workerDrawn()) << "in the depth order a frame later";
}

} // namespace
} // namespace leveldrawtest
