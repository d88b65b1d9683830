// Keyboard focus, the key table, modal layers and dialogs by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallLog.h"
#include "ProbeWidget.h"

#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::Dialog;
using Ruba::WidgetManager;

namespace {

// A dialog that says when it is deleted.
class LoggedDialog : public Dialog {
public:
    // The texts are empty and the images null because these tests look at the dialog's id, layer
    // and lifetime, not its looks. The log has to outlive the dialog, whose destructor writes to
    // it.
    LoggedDialog(CallLog& log, std::string name, int id, bool modal)
        : Dialog(nullptr, nullptr, id, modal, u"", u"", u"", 0), mLog(log), mName(std::move(name)) {}
    // The line marks the real end of the object, which lets the tests tell taking a dialog out of
    // the manager from deleting it.
    ~LoggedDialog() override { mLog.Add("deleted " + mName); }

private:
    CallLog& mLog;
    std::string mName;
};

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetScreenArea(IntRect(0, 0, 800, 600), IntRect(0, 0, 800, 600));
        // Without this flag a press on the field would not give it the focus.
        field.SetWantsFocusFlag(true);
        manager.AddWidget(&board);
        // The board starts at 0, 0, so the field's bounds are also its screen position: a press at
        // 110, 110 reaches it as 10, 10.
        board.AddWidget(&field);
    }
    // The board and the field are declared after the manager and so are destroyed before it; the
    // manager has to let go of them first.
    void TearDown() override { manager.RemoveAllChildren(false, true); }

    // Declared first, so it is still there when the widgets and the dialogs that write to it are
    // destroyed.
    CallLog log;
    WidgetManager manager{nullptr};
    ProbeWidget board{log, "board", IntRect(0, 0, 800, 600)};
    ProbeWidget field{log, "field", IntRect(100, 100, 100, 20)};
};

TEST_F(ModalTest, KeysGoToTheFocusWidgetAndTheTableKeepsWhatIsHeld) {
    manager.HandleMouseDown(110, 110, 1);
    manager.HandleMouseUp(110, 110, 1);
    EXPECT_EQ(manager.GetFocusWidget(), &field) << "a press on a widget that wants the focus gives it";
    EXPECT_TRUE(field.HasFocus());
    log.Clear();
    manager.HandleKeyDown(25);
    manager.HandleKeyChar('a');
    manager.HandleKeyUp(25);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"key field 25", "char field 97", "keyup field 25"}));

    struct KeyCase {
        int key;
        bool held;
    };
    // The table keeps keys 0 to 254. The numbers just outside it, -1 and 255, and one far outside
    // are sent as well, to show that they are neither recorded nor reported as held.
    manager.HandleKeyDown(0);
    manager.HandleKeyDown(254);
    manager.HandleKeyDown(255);
    manager.HandleKeyDown(-1);
    manager.HandleKeyDown(100000);
    for (const KeyCase& c : {KeyCase{0, true}, KeyCase{254, true}, KeyCase{255, false}, KeyCase{-1, false},
                             KeyCase{100000, false}})
        EXPECT_EQ(manager.IsKeyDown(c.key), c.held) << c.key;

    // With Control held, the release of Tab and the Tab character are not delivered.
    log.Clear();
    manager.HandleKeyDown(Ruba::Widget::kKeyControlLeft);
    manager.HandleKeyDown(Ruba::Widget::kKeyTab);
    manager.HandleKeyChar(Ruba::Widget::kKeyTab);
    // Control is still down, so this release is withheld. The one after Control has gone up is
    // delivered, which leaves the releases of 8 (Control) and 23 (Tab) in the log, in that order.
    manager.HandleKeyUp(Ruba::Widget::kKeyTab);
    manager.HandleKeyUp(Ruba::Widget::kKeyControlLeft);
    manager.HandleKeyUp(Ruba::Widget::kKeyTab);
    EXPECT_EQ(log.With("keyup field "), (std::vector<std::string>{"8", "23"}));
    EXPECT_EQ(log.With("char field "), std::vector<std::string>{});

    // The wheel goes to the focus widget first.
    manager.HandleMouseMove(500, 500);
    log.Clear();
    // The pointer is now over the board and away from the field, so a wheel line for the field can
    // only come from its focus.
    manager.HandleMouseWheel(1);
    EXPECT_EQ(log.calls, std::vector<std::string>{"wheel field 1"});
}

TEST_F(ModalTest, TabMovesTheFocusAlongTheTabOrder) {
    ProbeWidget second(log, "second", IntRect(100, 200, 100, 20));
    board.AddWidget(&second);
    field.SetTabNext(&second);
    second.SetTabPrevious(&field);
    manager.SetFocus(&field);
    manager.HandleKeyDown(Ruba::Widget::kKeyTab);
    EXPECT_EQ(manager.GetFocusWidget(), &second);
    // Shift stays down until its release further on, so both Tab presses in between go backwards.
    manager.HandleKeyDown(Ruba::Widget::kKeyShiftLeft);
    manager.HandleKeyDown(Ruba::Widget::kKeyTab);
    EXPECT_EQ(manager.GetFocusWidget(), &field);
    // Shift+Tab without a previous widget changes nothing.
    manager.HandleKeyDown(Ruba::Widget::kKeyTab);
    EXPECT_EQ(manager.GetFocusWidget(), &field);
    // A widget outside the tree never takes the focus.
    board.RemoveWidget(&second);
    manager.HandleKeyUp(Ruba::Widget::kKeyShiftLeft);
    manager.HandleKeyDown(Ruba::Widget::kKeyTab);
    // The field still names the removed widget as its next one. The focus ends up on nothing
    // instead of staying on the field.
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_FALSE(second.HasFocus());
}

TEST_F(ModalTest, AModalDialogBlocksTheWidgetsUnderIt) {
    manager.SetFocus(&field);
    manager.HandleMouseMove(110, 110);
    // Three ties to the field are set up here, the focus, the pointer over it and a held button,
    // so that adding the dialog has to undo each of them.
    manager.HandleMouseDown(110, 110, 1);
    const int updatesBefore = board.GetUpdateCounter();
    log.Clear();

    auto* dialog = new LoggedDialog(log, "d", 7, true);
    dialog->Resize(300, 300, 200, 100);
    manager.AddDialog(7, dialog);
    // The press held on the field is released, its focus is taken away, and the pointer no
    // longer finds it.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"leave field", "up field 10 10 1", "blur field"}));
    // The log fixes the order: leave, then the release at the pointer's place in the field (110 -
    // 100 = 10), then the loss of the focus.
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_EQ(manager.GetModalWidget(), dialog);
    log.Clear();
    // The field has already been given its release, so the real one must not reach it a second
    // time.
    manager.HandleMouseUp(110, 110, 1);
    manager.HandleMouseMove(120, 110);
    manager.HandleMouseDown(120, 110, 1);
    manager.HandleKeyDown(25);
    EXPECT_EQ(log.calls, std::vector<std::string>{});
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    // ...but it keeps updating.
    manager.UpdateFrame();
    manager.UpdateFrame();
    EXPECT_EQ(board.GetUpdateCounter(), updatesBefore + 2);
    // Ends the press made while the dialog was up, so that no button is held when the dialog goes.
    manager.HandleMouseUp(120, 110, 1);

    // Removing the dialog gives the focus back and defers its deletion.
    EXPECT_TRUE(manager.RemoveDialog(7));
    EXPECT_EQ(manager.GetModalWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), &field);
    EXPECT_EQ(manager.GetDialog(7), nullptr);
    // The object outlives its removal until the next frame update. After that update the dialog
    // pointer must not be used.
    EXPECT_EQ(log.Count("deleted d"), 0);
    manager.UpdateFrame();
    EXPECT_EQ(log.Count("deleted d"), 1);
    EXPECT_FALSE(manager.RemoveDialog(7));
}

TEST_F(ModalTest, TheSavedFocusComesBackOnlyWhenNothingElseTookIt) {
    ProbeWidget inside(log, "inside", IntRect(10, 10, 20, 20));
    manager.SetFocus(&field);
    auto* dialog = new LoggedDialog(log, "d", 1, true);
    dialog->Resize(300, 300, 200, 100);
    manager.AddDialog(1, dialog);
    dialog->AddWidget(&inside);
    manager.SetFocus(&inside);
    manager.RemoveDialog(1);
    // The focus was on a widget inside the dialog when the dialog went, so the field saved at
    // AddDialog gets it back.
    EXPECT_EQ(manager.GetFocusWidget(), &field) << "the focus inside the dialog left with it";

    auto* second = new LoggedDialog(log, "e", 2, true);
    second->Resize(300, 300, 200, 100);
    manager.AddDialog(2, second);
    ProbeWidget top(log, "top", IntRect(700, 0, 10, 10));
    manager.AddWidget(&top);
    manager.SetFocus(&top);
    manager.RemoveDialog(2);
    // This widget was added after the dialog and is not part of it, so it keeps the focus when the
    // dialog goes, and the saved field is not restored.
    EXPECT_EQ(manager.GetFocusWidget(), &top);
    manager.RemoveWidget(&top);
}

TEST_F(ModalTest, NestedModalDialogsUnwindInAnyOrder) {
    manager.SetFocus(&field);
    auto* lower = new LoggedDialog(log, "lower", 1, true);
    auto* upper = new LoggedDialog(log, "upper", 2, true);
    lower->Resize(100, 100, 300, 200);
    upper->Resize(150, 150, 200, 100);
    manager.AddDialog(1, lower);
    manager.AddDialog(2, upper);
    EXPECT_EQ(manager.GetModalWidget(), upper);
    // The depth counts the modal layers; the topmost one is the modal widget.
    EXPECT_EQ(manager.GetModalDepth(), 2u);

    // The lower one goes first: the upper one stays modal, standing on what the lower one
    // stood on.
    manager.RemoveDialog(1);
    EXPECT_EQ(manager.GetModalWidget(), upper);
    EXPECT_EQ(manager.GetModalDepth(), 1u);
    manager.RemoveDialog(2);
    EXPECT_EQ(manager.GetModalWidget(), nullptr);
    EXPECT_EQ(manager.GetModalDepth(), 0u);
    // The lower dialog took the focus from the field, and the upper one was added when nothing had
    // it. The field can get it back here only because the upper layer took over what the lower one
    // had saved.
    EXPECT_EQ(manager.GetFocusWidget(), &field);
    EXPECT_EQ(manager.GetBelowModalRemoveMask(), 0u);
    manager.UpdateFrame();
    // The sum checks that both are gone without fixing the order in which they are deleted.
    EXPECT_EQ(log.Count("deleted lower") + log.Count("deleted upper"), 2);
}

TEST_F(ModalTest, DialogsById) {
    // A dialog without a width is centred, a fifth of the way down.
    auto* first = new LoggedDialog(log, "first", 5, false);
    manager.AddDialog(5, first);
    // On the 800 by 600 screen the width becomes 400, which leaves (800 - 400) / 2 = 200 on the
    // left, and the top is 600 / 5 = 120. The height is whatever the dialog asks for at that
    // width.
    EXPECT_EQ(first->GetBounds(), IntRect(200, 120, 400, first->GetPreferredHeight(400)));
    EXPECT_EQ(manager.GetDialog(5), first);
    EXPECT_EQ(manager.GetDialogCount(), 1);
    EXPECT_EQ(manager.GetModalWidget(), nullptr) << "not modal";

    // A second dialog under the same id replaces the first, whose deletion is deferred.
    auto* second = new LoggedDialog(log, "second", 5, false);
    manager.AddDialog(5, second);
    EXPECT_EQ(manager.GetDialog(5), second);
    EXPECT_EQ(manager.GetDialogCount(), 1);
    // The first dialog is out of the tree at once, though its object stays until the update below;
    // comparing its pointer here is still valid.
    EXPECT_FALSE(manager.ContainsWidget(first));
    EXPECT_EQ(log.Count("deleted first"), 0);
    manager.UpdateFrame();
    EXPECT_EQ(log.Count("deleted first"), 1);

    // Adding the same dialog again under its id changes nothing.
    manager.AddDialog(5, second);
    EXPECT_EQ(manager.GetDialog(5), second);
    EXPECT_TRUE(manager.ContainsWidget(second));

    EXPECT_TRUE(manager.RemoveDialogWidget(second));
    EXPECT_EQ(manager.GetDialogCount(), 0);
    // The second call finds nothing and says so. The pointer may still be passed because the
    // deletion waits for the next update.
    EXPECT_FALSE(manager.RemoveDialogWidget(second));
    manager.UpdateFrame();
    EXPECT_EQ(log.Count("deleted second"), 1);
}

TEST(WidgetManagerModal, AZeroWidthDialogOnAnEightHundredBySixHundredScreen) {
    WidgetManager manager(nullptr);
    // The screen area has to be known before the dialog is added, since its place is worked out
    // from it.
    manager.SetScreenArea(IntRect(0, 0, 800, 600), IntRect(0, 0, 800, 600));
    auto* dialog = new Dialog(nullptr, nullptr, 1, false, u"", u"", u"", 0);
    manager.AddDialog(1, dialog);
    EXPECT_EQ(dialog->GetX(), 200);
    EXPECT_EQ(dialog->GetY(), 120);
    EXPECT_EQ(dialog->GetWidth(), 400);
    manager.RemoveDialog(1);
}

} // namespace
