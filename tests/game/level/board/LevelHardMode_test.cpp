// Hard mode read from the profile, the developer keys of cheat mode and the robber tutorial,
// on a level made here.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <array>
#include <cstddef>
#include <string>

#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "support/PersonAccess.h"

namespace levelhardmodetest {
namespace {

using levelboardtest::LevelBoardTest;

constexpr const char* kOpenGoal =
    "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>";
constexpr const char* kRobberTutorial = "data/game_dialogs/tutorial_robber.xml";
constexpr int kF2 = 11;
constexpr int kF3 = 12;
constexpr int kF4 = 13;

// The process-wide cheat switches and the tuning behind them, put back after each test.
struct KeptCheats {
    bool mode = gCheatMode;
    bool fastWork = gCheatFastWork;
    bool canEnable = gCanEnableCheats;
    ~KeptCheats() {
        gCheatMode = mode;
        gCheatFastWork = fastWork;
        gCanEnableCheats = canEnable;
    }
};

class LevelHardModeTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        gCheatMode = false;
        gCheatFastWork = false;
        app.activeProfile = &profile;
        // The lost-medal tutorial would stop the clock with its dialog.
        profile.SetFlag("tutorial_lose_star_shown", "yes", false);
        app.texts[20] = std::u16string(20, u'a');
    }
    // Loaded, one update of the shown level on, started.
    bool LoadLevel(int id, const std::string& children = kOpenGoal,
                   const std::string& scene = "level_3_back") {
        if (!Load(WriteLevel(id, "background='data/levels/" + scene + ".xml' gold_time='100'", children)))
            return false;
        Step(1);
        board->GetLevelState().SetStarted(true);
        return true;
    }

    KeptCheats kept;
};

TEST_F(LevelHardModeTest, HardModeFollowsTheProfileFlagAndOnlyItRunsTheClock) {
    struct Case {
        const char* flag; // null: no profile
        int level;
        bool hard;
        float playTimeAfterOneSecond;
    };
    const Case cases[] = {
        {nullptr, 3, false, 0.0f},
        {"no", 3, false, 0.0f},
        {"", 3, false, 0.0f},
        {"YES", 3, false, 0.0f},
        {"yes", 3, true, 1.0f},
        // The tutorial level's clock runs at a tenth of the speed.
        {"yes", 0, true, 0.1f},
        {"no", 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.flag ? c.flag : "no profile") << " level " << c.level);
        app.activeProfile = c.flag ? &profile : nullptr;
        profile.SetFlag("hard_mode", c.flag ? c.flag : "no", false);
        ASSERT_TRUE(LoadLevel(c.level));
        EXPECT_EQ(board->GetLevelState().IsHardMode(), c.hard);
        Step(100);
        EXPECT_NEAR(board->GetLevelClock().GetPlayTime(), c.playTimeAfterOneSecond, 0.002f);
        EXPECT_FALSE(board->GetLevelClock().IsMedalDropped(0));
    }

    // The flag changed while the level runs (the options dialog): nothing changes until the
    // board re-reads the profile; then the clock goes on from where it stood.
    app.activeProfile = &profile;
    profile.SetFlag("hard_mode", "no", false);
    ASSERT_TRUE(LoadLevel(3));
    profile.SetFlag("hard_mode", "yes", false);
    Step(50);
    EXPECT_FALSE(board->GetLevelState().IsHardMode());
    EXPECT_EQ(board->GetLevelClock().GetPlayTime(), 0.0f);
    board->RefreshProfileSettings();
    EXPECT_TRUE(board->GetLevelState().IsHardMode());
    Step(50);
    EXPECT_NEAR(board->GetLevelClock().GetPlayTime(), 0.5f, 0.002f);
    profile.SetFlag("hard_mode", "no", false);
    board->RefreshProfileSettings();
    Step(50);
    EXPECT_NEAR(board->GetLevelClock().GetPlayTime(), 0.5f, 0.002f);
}

// The tuning's multipliers stretch the level's gold time as written, even below 1: a silver time
// shorter than the gold time drops the second medal first. Only multipliers that are not finite,
// or past any sense, take the defaults.
TEST_F(LevelHardModeTest, TheTuningsMedalMultipliersAreTakenAsWritten) {
    struct Case {
        const char* silver;
        const char* bronze;
        float silverTime;
        float bronzeTime;
    };
    const Case cases[] = {
        {"0.5", "250", 0.5f, 250.0f},
        {"1e30", "-1e30", 1.3f, 1.6f},
    };
    profile.SetFlag("hard_mode", "yes", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silver);
        std::string settings = levelboardtest::kSettingsXml;
        settings.insert(std::string("<settings").size(), std::string(" silver_time_mult='") + c.silver +
                                                             "' bronze_time_mult='" + c.bronze + "'");
        LoadGameSettings(folder.write("data/game_settings.xml", settings));
        ASSERT_TRUE(
            Load(WriteLevel(3, "background='data/levels/level_3_back.xml' gold_time='1'", kOpenGoal)));
        Step(1);
        board->GetLevelState().SetStarted(true);
        EXPECT_FLOAT_EQ(board->GetLevelClock().GetSilverTime(), c.silverTime);
        EXPECT_FLOAT_EQ(board->GetLevelClock().GetBronzeTime(), c.bronzeTime);
        Step(60);
        EXPECT_FALSE(board->GetLevelClock().IsMedalDropped(0));
        EXPECT_EQ(board->GetLevelClock().IsMedalDropped(1), c.silverTime < 0.6f);
        EXPECT_FALSE(board->GetLevelClock().IsMedalDropped(2));
    }
}

TEST_F(LevelHardModeTest, CheatKeysActOnlyInCheatModeWhichTheTuningSwitchAllows) {
    // Cheat mode is decided by the profile manager: the cheat name counts only while the game
    // tuning allows cheats.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "cheats allowed" : "cheats not allowed");
        gCanEnableCheats = allowed;
        CUserManager profiles;
        ASSERT_TRUE(profiles.CreateProfile(u"glimvok", false));
        profiles.UpdateCheatMode();
        EXPECT_EQ(gCheatMode, allowed);
        ASSERT_TRUE(LoadLevel(3));
        const int gold = board->GetLevelStock().GetStock().Gold();
        board->OnKeyDown(kF3);
        board->OnKeyDown(kF4);
        board->OnKeyDown(kF2);
        EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), allowed ? gold + 100 : gold);
        EXPECT_EQ(board->GetContext().Status().IsCheatFastWork(), allowed);
        EXPECT_EQ(board->GetContext().Progress().AreAllGoalsDone(), allowed);
        gCheatFastWork = false;
    }
}

TEST_F(LevelHardModeTest, CheatKeysAddStocksToggleQuickWorkAndFinishTheLevel) {
    gCheatMode = true;
    ASSERT_TRUE(LoadLevel(3));
    const std::array<int, 4> before = board->GetLevelStock().GetStock().Values();
    board->OnKeyDown(kF2);
    const std::array<int, 4> after = board->GetLevelStock().GetStock().Values();
    for (size_t r = 0; r < after.size(); ++r)
        EXPECT_EQ(after[r], before[r] + 100) << r;
    // The stocks were added straight: the goals are recounted only at the next change.
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());

    // F4 acts only while the quick work is on; F3 twice turns it off again.
    board->OnKeyDown(kF4);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    board->OnKeyDown(kF3);
    board->OnKeyDown(kF3);
    EXPECT_FALSE(board->GetContext().Status().IsCheatFastWork());
    board->OnKeyDown(kF4);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    // Another key does nothing.
    board->OnKeyDown(14);
    EXPECT_FALSE(board->GetContext().Status().IsCheatFastWork());

    board->OnKeyDown(kF3);
    EXPECT_TRUE(board->GetContext().Status().IsCheatFastWork());
    board->OnKeyDown(kF4);
    EXPECT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
    // The level is won as it stands: its goal is neither counted nor marked.
    ASSERT_EQ(board->GetLevelGoals().GetGoals().size(), 1u);
    EXPECT_FALSE(board->GetLevelGoals().GetGoals()[0].done);
    EXPECT_EQ(board->GetLevelGoals().GetGoals()[0].progress, before[0]);
    Step(1);
    EXPECT_TRUE(board->GetContext().Win().IsWinShown());
    EXPECT_FALSE(board->GetLevelGoals().GetGoals()[0].done);

    // The quick work outlives the board.
    ASSERT_TRUE(LoadLevel(3));
    EXPECT_TRUE(board->GetContext().Status().IsCheatFastWork());
}

// On the tutorial level the finishing key also takes the hint arrow away; the goals stay open.
TEST_F(LevelHardModeTest, TheFinishingKeyHidesTheTutorialsHintArrowAndLeavesItsGoalsOpen) {
    gCheatMode = true;
    gCheatFastWork = true;
    ASSERT_TRUE(LoadLevel(0));
    Ruba::CDrawableObject* arrow = board->GetLevelDialogs().GetHintArrow();
    ASSERT_NE(arrow, nullptr);
    arrow->SetAlpha(255.0f);
    board->OnKeyDown(kF4);
    EXPECT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
    EXPECT_TRUE(arrow->Fade().IsFadingOut());
    Step(200);
    EXPECT_EQ(arrow->GetAlpha(), 0.0f);
    EXPECT_FALSE(board->GetLevelGoals().GetGoals().at(0).done);
}

// A level with a robber on the map, the robber's scene picture and the tutorial's dialog.
class RobberTutorialTest : public LevelHardModeTest {
protected:
    void SetUp() override {
        LevelHardModeTest::SetUp();
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"),
                     "<Object image='images/persons/robber/stay/stay_0000' center_pos='400 300'/>");
        folder.write("data/levels/robber_back.xml", scene);
        folder.write(
            kRobberTutorial,
            "<d><p text='20' skip_by_click='0' arrow_image='images/test/arrow' arrow_pos='0 0'/></d>");
        AddImage("images/test/arrow", 10, 10, levelboardtest::Palette().at('G'));
        folder.write("data/game_dialogs/other.xml", "<d><p text='20' skip_by_click='0'/></d>");
    }
    // The level's robber, out and about.
    CPerson* LoadWithRobber() {
        if (!LoadLevel(3, kOpenGoal, "robber_back"))
            return nullptr;
        board->Resize(0, 0, 1280, 768);
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->IsRobber()) {
                testsupport::PersonAccess::HomeFlag(*person) = false;
                return person;
            }
        return nullptr;
    }
    bool TutorialOpen() const {
        return board->GetContext().Dialogs().GetOpenDialog() != nullptr &&
               board->GetContext().Dialogs().GetOpenDialog()->GetFile() == kRobberTutorial;
    }
};

TEST_F(RobberTutorialTest, ARobberWellInsideTheScreenStopsAndIsShownOnce) {
    CPerson* robber = LoadWithRobber();
    ASSERT_NE(robber, nullptr);
    ASSERT_TRUE(board->GetLevelDialogs().IsRobberTutorialPending());
    // Near the edge it has not come into view yet.
    struct Place {
        float x, y;
    };
    const Place places[] = {{30.0f, 300.0f}, {400.0f, 40.0f}, {1235.0f, 300.0f}, {400.0f, 725.0f}};
    for (const Place& place : places) {
        SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y);
        robber->PlaceAt(place.x, place.y);
        Step(1);
        EXPECT_FALSE(TutorialOpen());
        EXPECT_TRUE(board->GetLevelDialogs().IsRobberTutorialPending());
    }
    robber->PlaceAt(400.0f, 300.0f);
    Step(1);
    ASSERT_TRUE(TutorialOpen());
    EXPECT_FALSE(board->GetLevelDialogs().IsRobberTutorialPending());
    EXPECT_EQ(profile.GetFlag("was_robber_tutorial"), "yes");
    EXPECT_EQ(robber->Look().GetAnimationName(), "stay");
    // The arrow points down at the robber from above.
    const Ruba::CDrawableObject* arrow =
        board->GetContext().Dialogs().GetOpenDialog()->GetPage(0).arrow.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->GetPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(arrow->GetPosition().y, 180.0f);

    // Once shown, never again on this board, nor on the next one of this profile.
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    for (int i = 0; i < 500 && board->GetContext().Dialogs().GetOpenDialog() != nullptr; ++i)
        Step(1);
    ASSERT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    robber->PlaceAt(400.0f, 300.0f);
    Step(5);
    EXPECT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    robber = LoadWithRobber();
    ASSERT_NE(robber, nullptr);
    EXPECT_FALSE(board->GetLevelDialogs().IsRobberTutorialPending());
    robber->PlaceAt(400.0f, 300.0f);
    Step(5);
    EXPECT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
}

TEST_F(RobberTutorialTest, TheTutorialWaitsForAnOpenDialogToClose) {
    CPerson* robber = LoadWithRobber();
    ASSERT_NE(robber, nullptr);
    ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/other.xml", 0.0f), nullptr);
    robber->PlaceAt(400.0f, 300.0f);
    Step(20);
    EXPECT_FALSE(TutorialOpen());
    EXPECT_TRUE(board->GetLevelDialogs().IsRobberTutorialPending());
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    for (int i = 0; i < 500 && !TutorialOpen(); ++i) {
        robber->PlaceAt(400.0f, 300.0f);
        Step(1);
    }
    EXPECT_TRUE(TutorialOpen());
    EXPECT_FALSE(board->GetLevelDialogs().IsRobberTutorialPending());
}

} // namespace
} // namespace levelhardmodetest
