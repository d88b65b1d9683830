// A board's one open dialog and its delayed dialogs: opening over an open dialog, delays on
// the fixed update, replaced delayed dialogs, the end report and closing.
#include <gtest/gtest.h>

#include "GameDialogFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "game/screens/gamedialog/CGameDialogSlot.h"

namespace gamedialogtest {
namespace {

using Task = testsupport::FakeGameDialogOwner::Task;

class GameDialogSlotTest : public GameDialogTest {
protected:
    GameDialogSlotTest() {
        slot.SetButtons(&skip, &yes, &no);
        folder.write("data/game_dialogs/talk.xml", "<d><p text='20' skip_by_click='0'/></d>");
        folder.write("data/game_dialogs/talk2.xml", "<d><p text='20' skip_by_click='0'/></d>");
        folder.write(
            "data/game_dialogs/goals.xml",
            "<d enable_level_task_id_on_end='6' start_game_on_end='1'><p text='20' skip_by_click='0'/></d>");
    }
    // Updates until the open dialog's file is the one given; the updates taken, or limit + 1.
    int UpdatesToOpen(const std::string& file, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            slot.Update();
            if (slot.Get() != nullptr && slot.Get()->GetFile() == file)
                return i;
        }
        return limit + 1;
    }

    CGameDialogSlot slot{owner, false};
};

TEST_F(GameDialogSlotTest, OpeningOverAnOpenDialogKeepsItsGoalsAndGivesTheButtons) {
    CGameDialog* first = slot.Start("data/game_dialogs/goals.xml", 0.0f);
    ASSERT_EQ(slot.Get(), first);
    slot.Update();
    EXPECT_TRUE(owner.tasks.empty());
    CGameDialog* second = slot.Start("data/game_dialogs/talk.xml", 0.0f);
    EXPECT_EQ(slot.Get(), second);
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{6, false}}));
    // The new dialog holds the owner's buttons: the old one's goodbye came before it took them.
    EXPECT_TRUE(skip.IsVisible());
    EXPECT_TRUE(yes.IsVisible());
    EXPECT_EQ(yes.GetX(), static_cast<int>(second->GetX()) + 50);
}

TEST_F(GameDialogSlotTest, DelayedDialogsOpenWhenTheirTimeHasRunOut) {
    // The delay drops by the float update step; 2 s of it reach 0 or less in the 201st update.
    EXPECT_EQ(slot.Start("data/game_dialogs/talk.xml", 2.0f), nullptr);
    EXPECT_TRUE(slot.HasDelayed());
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/talk.xml"), 201);
    EXPECT_FALSE(slot.HasDelayed());
}

TEST_F(GameDialogSlotTest, ANewerDelayedDialogReplacesOneThatOnlyTalks) {
    slot.Start("data/game_dialogs/talk.xml", 1.0f);
    slot.Start("data/game_dialogs/talk2.xml", 2.0f);
    EXPECT_EQ(slot.GetDelayedCount(), 1u);
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/talk2.xml"), 201);
}

TEST_F(GameDialogSlotTest, ADelayedDialogThatEnablesGoalsIsNeverDropped) {
    slot.Start("data/game_dialogs/goals.xml", 1.0f);
    slot.Start("data/game_dialogs/talk.xml", 2.0f);
    EXPECT_EQ(slot.GetDelayedCount(), 2u);
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/goals.xml"), 101);
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/talk.xml"), 100);
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{6, false}}));

    // Two whose time runs out together open one after the other, the earlier first.
    slot.Close();
    slot.Start("data/game_dialogs/goals.xml", 1.0f);
    slot.Start("data/game_dialogs/talk.xml", 1.0f);
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/goals.xml"), 101);
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/talk.xml"), 1);
}

TEST_F(GameDialogSlotTest, TheEndIsReportedWithTheDialogsFile) {
    slot.Start("data/game_dialogs/goals.xml", 0.0f);
    slot.Get()->Finish(true);
    int updates = 0;
    while (!slot.Update())
        ASSERT_LT(++updates, 1000);
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_EQ(slot.GetEndedFile(), "data/game_dialogs/goals.xml");
    EXPECT_TRUE(slot.EndedStartsGame());
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{6, false}}));
    EXPECT_FALSE(skip.IsVisible());
}

TEST_F(GameDialogSlotTest, ClosingEndsTheOpenDialogAndForgetsTheWaitingOnes) {
    slot.Start("data/game_dialogs/goals.xml", 0.0f);
    slot.Start("data/game_dialogs/talk.xml", 1.0f);
    slot.Close();
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_FALSE(slot.HasDelayed());
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{6, false}}));
    EXPECT_EQ(UpdatesToOpen("data/game_dialogs/talk.xml", 300), 301);
}

TEST_F(GameDialogSlotTest, ADialogAskedForByAnotherDialogsGoalsOpensOnceThatOneIsDone) {
    // Goal 6 completes the level, which opens the completion dialog at once.
    folder.write("data/game_dialogs/done.xml", "<d><p text='20'/></d>");
    folder.write("data/game_dialogs/start_goals.xml",
                 "<d enable_level_task_id_on_start='6'><p text='20'/></d>");
    std::vector<CGameDialog*> answers;
    owner.onActivateTask = [&](int id) {
        if (id == 6)
            answers.push_back(slot.Start("data/game_dialogs/done.xml", 0.0f));
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool deferred; // the slot was busy with a dialog: the new one opened right after
    } cases[] = {
        // While the open dialog updates (its start goals).
        {"update", [&] { UpdatesToOpen("data/game_dialogs/done.xml", 100); }, true},
        // While the open dialog finishes (its end goals) from the skip button: the slot is not
        // at work, so the new dialog replaces it at once, and the finishing dialog touches
        // nothing of itself after its goals.
        {"finish",
         [&] {
             slot.Start("data/game_dialogs/goals.xml", 0.0f);
             slot.Get()->Finish(true);
         },
         false},
        // While a replaced dialog goes.
        {"replace",
         [&] {
             slot.Start("data/game_dialogs/goals.xml", 0.0f);
             slot.Start("data/game_dialogs/talk.xml", 0.0f);
         },
         true},
    };
    for (const Case& c : cases) {
        slot.Close();
        answers.clear();
        owner.tasks.clear();
        if (std::string(c.what) == "update")
            slot.Start("data/game_dialogs/start_goals.xml", 0.0f);
        c.act();
        ASSERT_NE(slot.Get(), nullptr) << c.what;
        EXPECT_EQ(slot.Get()->GetFile(), "data/game_dialogs/done.xml") << c.what;
        EXPECT_EQ(answers, std::vector<CGameDialog*>{c.deferred ? nullptr : slot.Get()}) << c.what;
        EXPECT_EQ(owner.tasks, (std::vector<Task>{{6, false}})) << c.what;
    }
}

} // namespace
} // namespace gamedialogtest
