// The level drawn after its set-up: the scene of the file, the camp's and the tree's layouts
// drawn by their world objects over it, and nothing of what the set-up took out of the scene;
// then the level played on the update count.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/app/CGameApp.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "support/BlockFont.h"
#include "support/PersonAccess.h"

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
    board->GetLevelState().SetStarted(true);
    const float clock = board->GetLevelGoals().GetBoardClock();
    Step(1000);
    // Within half a step: 1000 updates counted, not one either way (the float sum near 100 s
    // drifts by a few thousandths).
    EXPECT_NEAR(board->GetLevelGoals().GetBoardClock(), clock + 10.0f, 0.005f);
    EXPECT_EQ(board->GetPopulation().GetPersons().size(), 5u);
    EXPECT_EQ(board->GetLevelStructures().GetBuildings().size(), 3u);
    EXPECT_EQ(board->GetLevelStructures().GetProducers().size(), 1u);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    EXPECT_TRUE(app.switches.empty());
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    // The camp's layout, and over it at the building's position its upgrade button, whose
    // pictures are missing here and show the visible default.
    EXPECT_EQ(pixel(35, 35), levelboardtest::Palette().at('R'));
    EXPECT_EQ(pixel(40, 40), 0xFFFF00FFu);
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
    const std::vector<CBuilding*> buildings = board->GetLevelStructures().GetBuildings();
    ASSERT_EQ(buildings[0]->GetTypeName(), "camp");
    CPerson* worker = board->GetPopulation().GetPersons().front();
    testsupport::PersonAccess::State(*worker) = CPersonState::kWork;
    testsupport::PersonAccess::Target(*worker) = buildings[0];
    testsupport::PersonAccess::FirstWorker(*worker) = true;
    worker->PlaceAt(120, 120);
    auto workerDrawn = [&] {
        int n = 0;
        for (int y = 90; y < 130; ++y)
            for (int x = 100; x < 150; ++x)
                n += pixel(x, y) == white ? 1 : 0;
        return n > 0;
    };

    drawFrame([&](Ruba::Graphics& graphics) {
        board->SignalObjectGroup(graphics, static_cast<CInteractionObj&>(*buildings[1]).GetLayout());
    });
    EXPECT_FALSE(workerDrawn()) << "by the research point's layout";
    drawFrame([&](Ruba::Graphics& graphics) {
        board->SignalObjectGroup(graphics, static_cast<CInteractionObj&>(*buildings[0]).GetLayout());
    });
    EXPECT_TRUE(workerDrawn()) << "by the camp's layout";
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_FALSE(workerDrawn()) << "in the depth order right after";
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_TRUE(workerDrawn()) << "in the depth order a frame later";
}

// A person's depth key against the camp's: above it the person goes first, below it after it;
// on the same key the camp, collected first, keeps its place before the person.
TEST_F(LevelBoardTest, TheWorldIsDrawnByDepthWithTiesInCollectionOrder) {
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                   " max_butterlys_count='0' workers_at_main_building='1'")));
    Step(100);
    CBuilding* camp = board->GetLevelStructures().GetBuildings().front();
    CPerson* worker = board->GetPopulation().GetPersons().front();
    const float key = static_cast<CDrawableDummy&>(*camp).GetSortY();
    const struct {
        float shift;
        bool personFirst;
    } cases[] = {{-1.0f, true}, {1.0f, false}, {0.0f, false}};
    for (const auto& c : cases) {
        worker->PlaceAt(worker->GetPosition().x, key + c.shift);
        const std::vector<CDrawableDummy*> order = board->CollectDepthSorted();
        const auto at = [&](const CDrawableDummy* entry) {
            return std::find(order.begin(), order.end(), entry) - order.begin();
        };
        ASSERT_NE(at(worker), static_cast<long>(order.size())) << c.shift;
        EXPECT_EQ(at(worker) < at(camp), c.personFirst) << "person shifted by " << c.shift;
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), CompareSortY)) << c.shift;
    }
}

// A scene object whose name asks both to sort with the world and to cover it sorts: the camp
// standing lower covers it. One that only covers the world is drawn over the camp.
TEST_F(LevelBoardTest, AnObjectMarkedToSortAndToCoverSorts) {
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    for (const char* name : {"images/test/cover_sort_over_object", "images/test/cover_over_object"})
        AddImage(name, 10, 10, kWhite);
    struct Case {
        const char* image;
        bool overCamp;
    };
    for (const Case& c :
         {Case{"images/test/cover_sort_over_object", false}, Case{"images/test/cover_over_object", true}}) {
        SCOPED_TRACE(c.image);
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"),
                     std::string("<Object image='") + c.image + "' center_pos='40 36' render_queue='1'/>");
        folder.write("data/levels/level_3_back.xml", scene);
        ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                       " max_butterlys_count='0'")));
        Step(100);
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        EXPECT_EQ(pixel(40, 36) == kWhite, c.overCamp);
        board.reset();
    }
}

// The "click to start" hint lies over everything: it is drawn in the overlay pass, after the HUD
// buttons, never with the scene.
TEST_F(LevelBoardTest, TheStartHintIsDrawnInTheOverlayPass) {
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    AddImage("images/hud/click_to_start", 40, 20, kWhite);
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                   " max_butterlys_count='0'")));
    Step(300); // the screen's fade-in is over
    Ruba::CDrawableObject* hint = board->GetLevelDialogs().GetStartHint();
    ASSERT_NE(hint, nullptr);
    // Brought into the small window.
    hint->SetPosition(100.0f, 100.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_EQ(count(kWhite), 0);
    drawFrame([&](Ruba::Graphics& graphics) {
        board->Draw(graphics);
        board->DrawOverlay(graphics);
    });
    EXPECT_EQ(count(kWhite), 40 * 20);
}

// The task panel along the bottom of the screen comes with the HUD in the draw pass; the open
// in-game dialog's page arrow in the draw pass too, its box in the overlay pass over the world.
TEST_F(LevelBoardTest, TheFrameShowsTheTaskPanelAndTheOpenDialogPage) {
    constexpr uint32_t kBlue = 0xFF0000FFu;
    testsupport::BlockFont font;
    app.activeProfile = &profile;
    app.fonts[CFontSource::kHudFont] = &font;
    app.fonts[CFontSource::kDialogFont] = &font;
    app.texts[20] = u"ab";
    AddImage("images/hud/checkbox_off", 16, 16, levelboardtest::Palette().at('Y'));
    AddImage("images/dialogs/back", 60, 40, levelboardtest::Palette().at('G'));
    AddImage("images/test/arrow", 10, 10, kBlue);
    folder.write("data/game_dialogs/talk.xml",
                 "<d position='150 60'><p text='20' skip_by_click='0' arrow_image='images/test/arrow'"
                 " arrow_pos='250 10'/></d>");
    ASSERT_TRUE(Load(WriteLevel(
        3, "background='data/levels/level_3_back.xml' min_butterlys_count='0' max_butterlys_count='0'",
        "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
    Step(1);
    ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/talk.xml", 0.0f), nullptr);
    Step(300);

    // The bottom of the screen: the goal's check box at the panel's first place.
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.TranslateF(0.0f, -650.0f);
        board->Draw(graphics);
    });
    EXPECT_EQ(Frame(), "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "YY..................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n"
                       "....................\n");

    drawFrame([&](Ruba::Graphics& graphics) {
        board->Draw(graphics);
        board->DrawOverlay(graphics);
    });
    // The box (G) over the scene, moved 128 left for the narrow screen like the page's arrow
    // (? in the letters, blue), which stands at the top.
    EXPECT_EQ(Frame(), "KKKKKKKKKKKK?KKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKGGGGGGKKKKKKKGKKKK\n"
                       "KKGGGGGGKKKKKKKKKKKK\n"
                       "KKGGGGGGKKKKKKKKKKKK\n"
                       "KKGGGGGGKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");
    EXPECT_EQ(pixel(125, 5), kBlue);

    // Without the overlay pass the box is missing: it lies over the HUD buttons, not under.
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_EQ(pixel(50, 80), levelboardtest::Palette().at('K'));
    EXPECT_EQ(pixel(125, 5), kBlue);
}

// A scene object whose frame sequence plays once sounds each frame's sound once: the last
// frame's as the sequence ends, and not again while it holds that frame.
TEST_F(LevelBoardTest, ASequenceThatPlaysOnceSoundsItsLastFrameOnce) {
    LoadGameSettings(
        folder.write("data/game_settings.xml",
                     "<settings><buildings_settings><camp build_time='0.1'/></buildings_settings>"
                     "<interaction_actions><flare_0000>"
                     "<a frame='1' action_name='play_sound' action_param='sounds/flicker'/>"
                     "<a frame='3' action_name='play_sound' action_param='sounds/flare'/>"
                     "</flare_0000></interaction_actions></settings>"));
    AddSequence("images/test/flare_", 4, 10, 10, 0.1f);
    std::string scene = levelboardtest::kSceneXml;
    scene.insert(scene.rfind("</board>"),
                 "<Object image='images/test/flare_0000' center_pos='180 20' animation_looped='0'/>");
    folder.write("data/levels/level_3_back.xml", scene);
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml'")));
    std::vector<Ruba::CDrawableObject*> flares = board->FindDrawablesByName("flare_0000");
    ASSERT_EQ(flares.size(), 1u);
    auto played = [&](const std::string& name) {
        return std::count_if(app.sounds.begin(), app.sounds.end(),
                             [&](const auto& call) { return call.name == name; });
    };
    // Four frames of a tenth of a second: over by 40 updates, then held for three seconds.
    Step(340);
    EXPECT_EQ(flares[0]->Playback().GetCurrentFrame(), 3.0f);
    EXPECT_EQ(played("sounds/flicker"), 1);
    EXPECT_EQ(played("sounds/flare"), 1);
    // Played backwards from its end it moves again, and leaves the last frame once more.
    flares[0]->Playback().SetDirection(-1.0f);
    Step(100);
    EXPECT_EQ(flares[0]->Playback().GetCurrentFrame(), 0.0f);
    EXPECT_EQ(played("sounds/flare"), 2);
    EXPECT_EQ(played("sounds/flicker"), 2);
}

} // namespace
} // namespace leveldrawtest
