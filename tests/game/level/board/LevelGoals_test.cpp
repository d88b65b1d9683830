// The level board's goals and clock on a level made here: goals counted as the file is read and
// again once the level is set up (a level whose goals are met then is won without a move),
// completed once by a later change, dialog-enabled goals, and the hard-mode clock dropping a
// medal in play.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/recording/CDigestHasher.h"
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
    bool LoadLevel(const std::string& attributes, const std::string& goals) {
        return Load(WriteLevel(3, "background='data/levels/level_3_back.xml' " + attributes,
                               "<goals>" + goals + "</goals>"));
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
    // 2 s dropped by the float update step is 0 or less in the 201st update.
    Step(200);
    EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
    Step(1);
    ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), kDone);
}

// The goals are counted as the file is read, each with those before it, when the level has its
// stocks and workers but nothing stands yet; and again once the level is set up, with its
// buildings standing, before the level's first update. The level file's scene has a camp.
TEST_F(LevelGoalsTest, GoalsAreCountedAsTheFileIsReadAndAgainOnceTheLevelIsSetUp) {
    const std::string gold = "<g type='collect_n_resources' need_name='gold' need_count='50'/>";
    const auto camps = [](int count) {
        return "<g type='build_n_buildings' need_name='camp' need_count='" + std::to_string(count) + "'/>";
    };
    struct Case {
        const char* what;
        std::string goals;
        std::vector<int> readProgress, setUpProgress;
        bool completeWhenRead, completeWhenSetUp;
    };
    const Case cases[] = {
        // The second goal is never counted: the level is complete before it is read.
        {"the first goal met by the file", gold + camps(1), {100, 0}, {100, 0}, true, true},
        {"a goal met only once the camp stands", camps(1) + gold, {0, 100}, {1, 100}, false, true},
        {"a goal the set-up does not meet", camps(2) + gold, {0, 100}, {1, 100}, false, false},
    };
    const auto progress = [](Ruba::CGameBoard& level) {
        std::vector<int> counted;
        for (const LevelGoal& goal : level.GetLevelGoals().GetGoals())
            counted.push_back(goal.progress);
        return counted;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = WriteLevel(3, "background='data/levels/level_3_back.xml' gold='100'",
                                            "<goals>" + c.goals + "</goals>");
        {
            Ruba::CGameBoard reader(file);
            ASSERT_TRUE(reader.LoadLevelXml());
            EXPECT_EQ(progress(reader), c.readProgress);
            EXPECT_EQ(reader.GetContext().Progress().AreAllGoalsDone(), c.completeWhenRead);
        }
        // Behind the loading screen, up to the update that sets the level up.
        board = std::make_unique<Ruba::CGameBoard>(file);
        ASSERT_TRUE(StepUntil([&] { return board->Loading().IsPreloaded(); }, 2000));
        EXPECT_EQ(progress(*board), c.setUpProgress);
        EXPECT_EQ(board->GetContext().Progress().AreAllGoalsDone(), c.completeWhenSetUp);
        // A level complete at its set-up is won once it shows, without a click.
        EXPECT_EQ(StepUntil([&] { return board->GetContext().Win().IsWinShown(); }, 1500),
                  c.completeWhenSetUp);
        EXPECT_FALSE(board->GetLevelState().IsStarted());
        board.reset();
    }
}

TEST_F(LevelGoalsTest, ADialogEnablesItsGoalsAndTheDigestFollowsThem) {
    folder.write("data/game_dialogs/enable.xml",
                 "<d enable_level_task_id_on_end='2'><p text='20' skip_by_click='0'/></d>");
    const std::string goals =
        "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/>"
        "<g type='collect_n_resources' need_name='gold' need_count='5' enabled='0'/></goals>";
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' gold='10'", goals)));
    const auto digest = [&] {
        CDigestHasher hasher;
        board->AddToDigest(hasher);
        return hasher.Value();
    };
    const auto before = digest();
    ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/enable.xml", 0.0f), nullptr);
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    ASSERT_EQ(board->GetLevelGoals().GetGoals().size(), 2u);
    // Enabled and met at once by the gold at hand; the first goal keeps the level in play.
    EXPECT_TRUE(board->GetLevelGoals().GetGoals()[1].enabled);
    EXPECT_TRUE(board->GetLevelGoals().GetGoals()[1].done);
    EXPECT_FALSE(board->GetLevelGoals().GetGoals()[0].done);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    EXPECT_NE(digest(), before);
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
