// The level board's goals and clock on a level made here: goals read once the level is set up
// and completed once by a later change, goals the file itself meets not winning while the file
// is read, dialog-enabled goals, and the hard-mode clock dropping a medal in play.
#include <algorithm>
#include <memory>
#include <string>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/level/board/LevelBoardFixture.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/objects/CDrawableObject.h"

namespace levelgoalstest {
namespace {

using levelboardtest::LevelBoardTest;

constexpr const char* kDone = "data/game_dialogs/done.xml";

class LevelGoalsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        app.texts[20] = std::u16string(20, u'a');
        for (const char* file : {kDone, "data/game_dialogs/tutorial_lose_star.xml"})
            folder.write(file, "<d><p text='20' skip_by_click='0'/></d>");
    }
    // Loaded, and one update on, when the goals are read.
    bool LoadLevel(const std::string& attributes, const std::string& goals) {
        if (!Load(WriteLevel(3, "background='data/levels/level_3_back.xml' " + attributes,
                             "<goals>" + goals + "</goals>")))
            return false;
        Step(1);
        return true;
    }
};

TEST_F(LevelGoalsTest, AGoalMetByAChangeAfterTheSetUpCompletesOnce) {
    ASSERT_TRUE(LoadLevel("gold='50'", "<g type='collect_n_resources' need_name='gold' need_count='60'"
                                       " start_dialog_xml='data/game_dialogs/done.xml'/>"));
    ASSERT_EQ(board->GetLevelGoals().GetGoals().size(), 1u);
    EXPECT_FALSE(board->GetLevelGoals().GetGoals()[0].done);
    EXPECT_EQ(board->GetLevelGoals().GetGoals()[0].progress, 50);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    board->GetLevelState().SetStarted(true);

    board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
    EXPECT_TRUE(board->GetLevelGoals().GetGoals()[0].done);
    EXPECT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
    // The goal's dialog waits its 2 s; a later change completes nothing again.
    EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
    board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
    board->GetContext().Progress().RecountGoals(-1.0f, -1.0f, false, -1);
    EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
    Step(200);
    ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), kDone);
}

TEST_F(LevelGoalsTest, GoalsTheFileItselfMeetsDoNotWinWhileItIsRead) {
    const std::string file =
        WriteLevel(3, "background='data/levels/level_3_back.xml' gold='100'",
                   "<goals><g type='collect_n_resources' need_name='gold' need_count='50'/>"
                   "<g type='build_n_buildings' need_name='camp' need_count='1'/></goals>");
    // The file read alone: goals are kept, not counted.
    {
        Ruba::CGameBoard reader(file);
        ASSERT_TRUE(reader.LoadLevelXml());
        EXPECT_TRUE(reader.GetLevelGoals().GetGoals().empty());
        EXPECT_FALSE(reader.GetContext().Progress().AreAllGoalsDone());
    }
    // Loaded behind the loading screen: nothing is won while it runs; the first update after
    // it, with the camp standing, completes both goals.
    board = std::make_unique<Ruba::CGameBoard>(file);
    int updates = 0;
    while (board->Loading().IsActive() && updates++ < 2000) {
        EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
        Step(1);
    }
    ASSERT_FALSE(board->Loading().IsActive());
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    Step(1);
    ASSERT_EQ(board->GetLevelGoals().GetGoals().size(), 2u);
    EXPECT_TRUE(board->GetLevelGoals().GetGoals()[0].done);
    EXPECT_TRUE(board->GetLevelGoals().GetGoals()[1].done);
    EXPECT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
}

TEST_F(LevelGoalsTest, ADialogEnablesItsGoalsEvenBeforeTheyAreReadAndTheDigestFollowsThem) {
    folder.write("data/game_dialogs/enable.xml",
                 "<d enable_level_task_id_on_end='2'><p text='20' skip_by_click='0'/></d>");
    const std::string goals =
        "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/>"
        "<g type='collect_n_resources' need_name='gold' need_count='5' enabled='0'/></goals>";
    const std::string file = WriteLevel(3, "background='data/levels/level_3_back.xml' gold='10'", goals);
    const auto digest = [&] {
        CDigestHasher hasher;
        board->AddToDigest(hasher);
        return hasher.Value();
    };
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "before the goals are read" : "in play");
        ASSERT_TRUE(Load(file));
        if (!early)
            Step(1);
        const auto before = digest();
        ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/enable.xml", 0.0f), nullptr);
        board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
        if (early) {
            EXPECT_TRUE(board->GetLevelGoals().GetGoals().empty());
            Step(1);
        }
        ASSERT_EQ(board->GetLevelGoals().GetGoals().size(), 2u);
        // Enabled and met at once by the gold at hand; the first goal keeps the level in play.
        EXPECT_TRUE(board->GetLevelGoals().GetGoals()[1].enabled);
        EXPECT_TRUE(board->GetLevelGoals().GetGoals()[1].done);
        EXPECT_FALSE(board->GetLevelGoals().GetGoals()[0].done);
        EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
        EXPECT_NE(digest(), before);
    }
}

// A dialog's goal ids that name no goal: the new-task sound still comes, and an id of 0 or below
// recounts every goal (here a goal met by stock set straight, which nothing had counted yet).
TEST_F(LevelGoalsTest, ADialogsGoalIdsOutsideTheListPlayTheSoundAndZeroRecountsEveryGoal) {
    struct Case {
        const char* ids;
        bool recounts;
    };
    const Case cases[] = {{"0", true}, {"-3", true}, {"9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        folder.write("data/game_dialogs/enable.xml", std::string("<d enable_level_task_id_on_end='") + c.ids +
                                                         "'><p text='20' skip_by_click='0'/></d>");
        ASSERT_TRUE(LoadLevel("gold='10'",
                              "<g type='collect_n_resources' need_name='gold' need_count='50'/>"
                              "<g type='collect_n_resources' need_name='wood' need_count='1000'/>"));
        board->GetLevelStock().SetStock(ResourceAmount({60, 0, 0, 0}));
        app.sounds.clear();
        ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/enable.xml", 0.0f), nullptr);
        board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
        EXPECT_EQ(std::count_if(app.sounds.begin(), app.sounds.end(),
                                [](const auto& call) { return call.name == "sounds/new_task"; }),
                  1);
        const LevelGoal& gold = board->GetLevelGoals().GetGoals().at(0);
        EXPECT_EQ(gold.progress, c.recounts ? 60 : 10);
        EXPECT_EQ(gold.done, c.recounts);
        EXPECT_FALSE(board->GetLevelGoals().GetGoals().at(1).done);
        EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    }
}

TEST_F(LevelGoalsTest, InHardModeTheClockRunsOnlyInPlayAndDropsAMedal) {
    profile.SetFlag("hard_mode", "yes", false);
    // The tuning's multipliers, for this test only.
    struct Multipliers {
        float silver = gSilverTimeMult;
        float bronze = gBronzeTimeMult;
        ~Multipliers() {
            gSilverTimeMult = silver;
            gBronzeTimeMult = bronze;
        }
    } kept;
    gSilverTimeMult = 1.5f;
    gBronzeTimeMult = 2.0f;
    ASSERT_TRUE(
        LoadLevel("gold_time='1'", "<g type='collect_n_resources' need_name='gold' need_count='1000'/>"));
    EXPECT_FLOAT_EQ(board->GetLevelClock().GetTimePanelAlpha(), 1.0f);
    // Not started: the clock stands.
    Step(150);
    EXPECT_EQ(board->GetLevelClock().GetPlayTime(), 0.0f);
    EXPECT_EQ(board->GetLevelClock().ComputeStars(), 3);
    board->GetLevelState().SetStarted(true);
    EXPECT_FLOAT_EQ(board->GetLevelClock().GetSilverTime(), 1.5f);
    // The update that passes the gold time drops the medal and opens the tutorial, which
    // stops the clock there.
    Step(105);
    EXPECT_NEAR(board->GetLevelClock().GetPlayTime(), 1.01f, 0.001f);
    EXPECT_TRUE(board->GetLevelClock().IsMedalDropped(0));
    EXPECT_FALSE(board->GetLevelClock().IsMedalDropped(1));
    EXPECT_EQ(board->GetLevelClock().ComputeStars(), 2);
    // The first lost medal opens its tutorial once.
    EXPECT_EQ(profile.GetFlag("tutorial_lose_star_shown"), "yes");
    ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(),
              "data/game_dialogs/tutorial_lose_star.xml");
    // With a dialog open the clock stands again.
    const float stood = board->GetLevelClock().GetPlayTime();
    Step(10);
    EXPECT_EQ(board->GetLevelClock().GetPlayTime(), stood);
}

} // namespace
} // namespace levelgoalstest
