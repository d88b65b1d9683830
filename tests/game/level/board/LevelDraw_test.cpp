// The level drawn after its set-up: the scene of the file, the camp's and the tree's layouts
// drawn by their world objects over it, and nothing of what the set-up took out of the scene;
// then the level played on the update count.
#include "game/level/board/LevelBoardFixture.h"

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
    EXPECT_EQ(pixel(40, 40), levelboardtest::Palette().at('R'));
}

} // namespace
} // namespace leveldrawtest
