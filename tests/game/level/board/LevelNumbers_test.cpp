// Numbers at the ends of what the files can say, each reader's values as a table run through
// the real level board for a while: the level file's stocks and the positions and bounds of
// its scene, the tuning file's prices, yields and counts, and a board sounds file with more
// sounds than any board has. The board plays on; what was out of range is held in range and
// the trace says which file and value.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <climits>
#include <string>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/TraceCapture.h"

namespace levelnumberstest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CGameBoard;

constexpr int kKeyF2 = 11;

// The tuning of the fixture with a hire price and the tree's yield set by the case.
std::string Settings(const std::string& hirePrice, const std::string& treeYield,
                     const std::string& more = "") {
    return "<settings>"
           "<building_upgrade_levels camp='3' research_point='9'/>"
           "<resource_producers_settings><tree_00 resource_name='wood' resource_count='" +
           treeYield +
           "' interaction_time='1'/></resource_producers_settings>"
           "<buildings_settings>"
           "<camp build_time='0.1'><action_buttons><b name='buy_worker' gold_cost='" +
           hirePrice +
           "'/></action_buttons></camp>"
           "<research_point build_time='0.1'/>"
           "<fence obstacle='1' build_time='0.1'/>" +
           more + "</buildings_settings></settings>";
}

class LevelNumbersTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        savedCheatMode_ = gCheatMode;
    }
    void TearDown() override {
        gCheatMode = savedCheatMode_;
        LevelBoardTest::TearDown();
    }
    void UseSettings(const std::string& xml) {
        LoadGameSettings(folder.write("data/game_settings.xml", xml));
    }
    // Level 3 on the fixture's scene, started; a goal out of reach keeps it running.
    void LoadLevel(const std::string& attributes) {
        ASSERT_TRUE(Load(WriteLevel(
            3, "background='data/levels/level_3_back.xml' workers_at_main_building_max='3' " + attributes,
            "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
    }
    // The hire button of the camp pressed, as a click on it does.
    void PressHire() {
        board->GetOrderDesk().SetSelectedObject(board->GetLevelStructures().GetMainBuilding());
        board->GetLevelHud().GetHudButton(CGameBoard::kBuyWorkerButton)->SetAlpha(1.0f);
        board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    }

private:
    bool savedCheatMode_ = false;
};

TEST_F(LevelNumbersTest, StocksAndPricesAtTheEndsOfIntAreHeldInRangeAndPlayOn) {
    struct Case {
        const char* what;
        const char* attributes;
        const char* hirePrice;
        int goldRead;
        int foodRead;
        const char* traced; // "" when nothing is out of range
        int goldAfterCheatAndHire;
    };
    const Case cases[] = {
        {"ordinary stock and price", "gold='50' food='7'", "5", 50, 7, "", 145},
        {"largest stock", "gold='2147483647' food='2147483647'", "5", amounts::kMaxFileAmount,
         amounts::kMaxFileAmount, "level_3.xml: gold 2147483647", amounts::kMaxFileAmount + 95},
        // A stock in debt stays in debt: the hire cannot be paid and shows the shortage.
        {"lowest stock", "gold='-2147483648' food='-2147483648'", "5", -amounts::kMaxFileAmount,
         -amounts::kMaxFileAmount, "level_3.xml: food -2147483648", -amounts::kMaxFileAmount + 100},
        {"largest price", "gold='50'", "2147483647", 50, 0, "game_settings.xml: gold_cost 2147483647", 150},
        // A price never pays out: a negative one is read as free.
        {"negative price", "gold='50'", "-2147483648", 50, 0, "game_settings.xml: gold_cost -2147483648",
         150},
    };
    gCheatMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TraceCapture trace;
        UseSettings(Settings(c.hirePrice, "5"));
        LoadLevel(c.attributes);
        EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), c.goldRead);
        EXPECT_EQ(board->GetLevelStock().GetStock().Food(), c.foodRead);
        if (*c.traced != '\0') {
            EXPECT_TRUE(trace.contains(c.traced)) << c.traced;
        } else {
            EXPECT_FALSE(trace.contains("out of range"));
        }
        Step(20);
        board->OnKeyDown(kKeyF2);
        PressHire();
        Step(200);
        EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), c.goldAfterCheatAndHire);
        board.reset();
    }
}

TEST_F(LevelNumbersTest, TuningYieldsAndCountsAtTheEndsOfIntAreHeldInRange) {
    struct Case {
        const char* what;
        std::string settings;
        const char* traced;
    };
    const std::string mine = "<gold_mine build_time='1' resource_name='gold' resource_count='2147483647' "
                             "spawn_resource_count_before_empty='2147483647'/>";
    const Case cases[] = {
        {"tree yield", Settings("5", "2147483647"), "game_settings.xml: resource_count 2147483647"},
        {"mine stock", Settings("5", "5", mine),
         "game_settings.xml: spawn_resource_count_before_empty 2147483647"},
        {"workers to build", Settings("5", "5", "<gold_mine workers_to_build_count='2147483647'/>"),
         "game_settings.xml: workers_to_build_count 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TraceCapture trace;
        UseSettings(c.settings);
        LoadLevel("wood='0' workers_at_main_building='1'");
        EXPECT_TRUE(trace.contains(c.traced)) << c.traced;
        // Every building draws its panels and worker slots over the frames that follow.
        for (CBuilding* building : board->GetLevelStructures().GetBuildings()) {
            EXPECT_LE(building->GetSettings().workersToBuildCount, amounts::kMaxWorkersPerBuilding);
            // What is left of a stock is the product of two bounded numbers, held at the int's end.
            if (building->GetTypeName() == "gold_mine" && c.what == std::string("mine stock")) {
                EXPECT_EQ(building->GetRemainingStock(), INT_MAX);
            }
        }
        // The worker fetches the tree's yield and it is picked up.
        ClickAt(150, 40);
        for (int i = 0; i < 8; ++i) {
            Step(100);
            Frame();
        }
        const int yield = c.what == std::string("tree yield") ? amounts::kMaxFileAmount : 5;
        EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), yield);
        board.reset();
    }
}

// The scene of the fixture with the camp at the case's place and its layout of the case's bounds,
// and a dialog whose speaker stands there too.
TEST_F(LevelNumbersTest, ScenePositionsAndBoundsAtTheEndsOfTheirTypesGiveRectanglesThatFit) {
    struct Case {
        const char* what;
        const char* campAt;
        const char* layoutBounds;
    };
    const Case cases[] = {
        {"far positive", "3e38 3e38", "0 0 20 20"},
        {"far negative", "-3e38 -3e38", "0 0 20 20"},
        {"not numbers", "nan inf", "0 0 20 20"},
        {"widest bounds", "40 40", "-2147483648 -2147483648 2147483647 2147483647"},
        {"bounds at the far end", "40 40", "2147483647 2147483647 2147483647 2147483647"},
        {"both", "3e38 -3e38", "2147483647 -2147483648 2147483647 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string scene = levelboardtest::kSceneXml;
        const std::string camp = "center_pos='40 40' render_queue='1'";
        scene.replace(scene.find(camp), camp.size(),
                      std::string("center_pos='") + c.campAt + "' render_queue='1'");
        folder.write("data/levels/level_3_back.xml", scene);
        folder.write("data/buildings/camp/stay/back.xml",
                     std::string("<board bounds='") + c.layoutBounds +
                         "'><Object image='images/test/camp_look' center_pos='10 10'/></board>");
        // A dialog's speaker is a scene of its own, placed by its objects when it names no bounds.
        folder.write("data/game_dialogs/speaker.xml",
                     std::string("<scene><Object image='images/test/camp_look' center_pos='") + c.campAt +
                         "'/><Object image='images/test/camp_look' center_pos='10 10'/></scene>");
        folder.write("data/game_dialogs/talk.xml",
                     "<d person_xml='data/game_dialogs/speaker.xml'><p text='20' skip_by_click='0'/></d>");
        UseSettings(Settings("5", "5"));
        LoadLevel("gold='50'");
        ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/talk.xml", 0.0f), nullptr);
        for (int x = 0; x < 400; x += 40) {
            board->OnMouseMove(x, x);
            Step(5);
            Frame();
        }
        ClickAt(40, 40);
        Step(50);
        for (CBuilding* building : board->GetLevelStructures().GetBuildings()) {
            const IntRect rect = building->GetLayouts().GetRect();
            EXPECT_LE(static_cast<long long>(rect.x) + rect.width, INT_MAX) << building->GetTypeName();
            EXPECT_GE(static_cast<long long>(rect.x) + rect.width, INT_MIN) << building->GetTypeName();
            EXPECT_LE(static_cast<long long>(rect.y) + rect.height, INT_MAX) << building->GetTypeName();
            EXPECT_GE(static_cast<long long>(rect.y) + rect.height, INT_MIN) << building->GetTypeName();
        }
        board.reset();
    }
    folder.write("data/levels/level_3_back.xml", levelboardtest::kSceneXml);
}

TEST_F(LevelNumbersTest, ABoardSoundsFileWithThousandsOfSoundsThatNeverWaitPlaysAFewHundredAnUpdate) {
    std::string sounds = "<sounds>";
    for (int i = 0; i < 5000; ++i)
        sounds += "<s path='sounds/owl' min_wait='0' max_wait='0'/>";
    folder.write("data/levels/level_3_sounds.xml", sounds + "</sounds>");
    UseSettings(Settings("5", "5"));
    testsupport::TraceCapture trace;
    LoadLevel("sounds='data/levels/level_3_sounds.xml'");
    Step(1);
    EXPECT_TRUE(trace.contains("level_3_sounds.xml lists 5000 sounds"));
    const auto owlPlays = [&] {
        size_t plays = 0;
        for (const auto& call : app.sounds)
            plays += call.name == "sounds/owl" && call.volume > 0 ? 1 : 0;
        return plays;
    };
    // A file gives at most 256 sounds, and each replays at most once an update.
    for (int update = 0; update < 100; ++update) {
        const size_t before = owlPlays();
        Step(1);
        EXPECT_LE(owlPlays() - before, 256u);
    }
    EXPECT_LE(board->Sounds().GetCount(), 256u + 16u);
}

TEST_F(LevelNumbersTest, ASceneWithThousandsOfBuildingPlacesGivesTheLevelAFewHundredBuildings) {
    std::string scene = levelboardtest::kSceneXml;
    std::string places;
    for (int i = 0; i < 2000; ++i)
        places += "<Object image='images/buildings/weed/building_place/weed' center_pos='" +
                  std::to_string(200 + i % 50 * 10) + " " + std::to_string(200 + i / 50 * 10) + "'/>";
    scene.insert(scene.find("</board>"), places);
    folder.write("data/levels/level_3_back.xml", scene);
    UseSettings(Settings("5", "5"));
    testsupport::TraceCapture trace;
    LoadLevel("gold='50'");
    EXPECT_TRUE(trace.contains("level_3.xml: 1747 buildings beyond the 256"));
    ASSERT_EQ(board->GetLevelStructures().GetBuildings().size(), 256u);
    // The scene's own buildings come first and are all there.
    EXPECT_EQ(board->GetLevelStructures().GetBuildings().front(),
              board->GetLevelStructures().GetMainBuilding());
    Step(100);
    ClickAt(300, 300);
    Step(100);
    folder.write("data/levels/level_3_back.xml", levelboardtest::kSceneXml);
}

} // namespace
} // namespace levelnumberstest
