// The widget manager's pointer routing: the widget under the pointer, the pressed widget that
// gets drags and the release wherever the pointer goes, double presses, the wheel, modal
// layers that take the pointer and the focus from the widgets under them.
#include <gtest/gtest.h>

#include "ProbeWidget.h"

#include <string>
#include <vector>

#include "CallLog.h"

#include "framework/widgets/WidgetManager.h"

using Ruba::WidgetManager;

namespace {

// One pointer event: 'm' move, 'd' press, 'u' release, 'w' wheel (x holds the steps).
struct PointerEvent {
    char kind;
    int x;
    int y;
    // Goes unchanged to the press and release handlers: 1 is the left button, 2 its double press,
    // -1 the right button and 3 the middle one. Moves and the wheel ignore it.
    int code;
};

// Plays the events in order straight into the manager, with no window or queue in between. An
// unknown kind is skipped without an error, so a mistyped letter shows up only as missing calls.
void RunEvents(WidgetManager& manager, const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        switch (e.kind) {
        case 'm':
            manager.HandleMouseMove(e.x, e.y);
            break;
        case 'd':
            manager.HandleMouseDown(e.x, e.y, e.code);
            break;
        case 'u':
            manager.HandleMouseUp(e.x, e.y, e.code);
            break;
        case 'w':
            // The wheel event has no position of its own; the manager goes by where the pointer
            // last was, so a script moves there first.
            manager.HandleMouseWheel(e.x);
            break;
        }
    }
}

// A board at (100, 100) holding button "b" at (10, 10, 50, 20), so b spans (110..159,
// 110..129) on the screen; a second top-level widget "c" at (400, 100, 50, 50).
struct PointerScene {
    PointerScene() {
        manager.SetScreenArea(IntRect(0, 0, 800, 600), IntRect(0, 0, 800, 600));
        board.AddWidget(&button);
        manager.AddWidget(&board);
        manager.AddWidget(&other);
        // Drops whatever was logged while the tree was built, so a script starts from an empty
        // log.
        log.Clear();
    }
    // The widgets are members declared after the manager and are destroyed before it, so the
    // manager has to let go of them first.
    ~PointerScene() { manager.RemoveAllChildren(false, true); }

    CallLog log;
    WidgetManager manager{nullptr};
    ProbeWidget board{log, "board", IntRect(100, 100, 200, 100)};
    ProbeWidget button{log, "b", IntRect(10, 10, 50, 20)};
    ProbeWidget other{log, "c", IntRect(400, 100, 50, 50)};
};

class PointerTest : public ::testing::Test {
protected:
    // Has to stay the first member: the references and pointers below are set from it.
    PointerScene scene;
    CallLog& log = scene.log;
    WidgetManager& manager = scene.manager;
    ProbeWidget* board = &scene.board;
    ProbeWidget* button = &scene.button;
    ProbeWidget* other = &scene.other;
};

// A plain TEST, because every case builds its own scene instead of sharing one from a fixture.
TEST(WidgetManagerPointer, ScriptsOfPointerInput) {
    struct Case {
        const char* name;
        std::vector<PointerEvent> events;
        std::vector<std::string> calls;
    };
    // Positions in the log are relative to the widget, so 115, 117 on the screen is 5, 7 in b, and
    // a drag to 420, 120 is 310, 10. A repeated move to the same place logs nothing. A press
    // without an earlier move brings the enter and the move first, and on a drag the drag line
    // comes before the leave or enter it causes.
    const Case cases[] = {
        {"move over a nested widget enters it with its own coordinates",
         {{'m', 115, 117, 0}, {'m', 116, 117, 0}, {'m', 116, 117, 0}},
         {"enter b", "move b 5 7", "move b 6 7"}},
        {"moving from the child to its parent leaves the child and enters the parent",
         {{'m', 115, 117, 0}, {'m', 105, 105, 0}},
         {"enter b", "move b 5 7", "leave b", "enter board", "move board 5 5"}},
        {"click: press and release over the widget",
         {{'m', 115, 117, 0}, {'d', 115, 117, 1}, {'u', 115, 117, 1}},
         {"enter b", "move b 5 7", "down b 5 7 1", "up b 5 7 1"}},
        {"press, drag outside and release there: leave once, a drag per move, the release "
         "relative to the widget, no enter again",
         {{'m', 115, 117, 0}, {'d', 115, 117, 1}, {'m', 420, 120, 0}, {'m', 500, 300, 0}, {'u', 500, 300, 1}},
         {"enter b", "move b 5 7", "down b 5 7 1", "drag b 310 10", "leave b", "drag b 390 190",
          "up b 390 190 1"}},
        {"press, drag out and back in: the pressed widget enters again",
         {{'d', 115, 117, 1}, {'m', 600, 500, 0}, {'m', 120, 120, 0}, {'u', 120, 120, 1}},
         {"enter b", "move b 5 7", "down b 5 7 1", "drag b 490 390", "leave b", "drag b 10 10", "enter b",
          "up b 10 10 1"}},
        {"a drag over another widget gives that widget nothing",
         {{'d', 115, 117, 1}, {'m', 410, 110, 0}, {'u', 600, 500, 1}},
         {"enter b", "move b 5 7", "down b 5 7 1", "drag b 300 0", "leave b", "up b 490 390 1"}},
        {"double click: the second press carries 2",
         {{'d', 115, 117, 1}, {'u', 115, 117, 1}, {'d', 115, 117, 2}, {'u', 115, 117, 2}},
         {"enter b", "move b 5 7", "down b 5 7 1", "up b 5 7 1", "down b 5 7 2", "up b 5 7 2"}},
        {"right and middle buttons",
         {{'d', 115, 117, -1}, {'u', 115, 117, -1}, {'d', 115, 117, 3}, {'u', 115, 117, 3}},
         {"enter b", "move b 5 7", "down b 5 7 -1", "up b 5 7 -1", "down b 5 7 3", "up b 5 7 3"}},
        {"the wheel goes to the widget under the pointer when nothing has the focus",
         {{'m', 420, 120, 0}, {'w', 2, 0, 0}, {'w', -1, 0, 0}},
         {"enter c", "move c 20 20", "wheel c 2", "wheel c -1"}},
        {"a press on nothing while a widget holds a button releases that widget",
         {{'d', 115, 117, 1},
          {'m', 700, 500, 0},
          {'d', 700, 500, -1},
          {'u', 700, 500, -1},
          {'u', 700, 500, 1}},
         {"enter b", "move b 5 7", "down b 5 7 1", "drag b 590 390", "leave b", "up b 590 390 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerScene scene;
        RunEvents(scene.manager, c.events);
        EXPECT_EQ(scene.log.calls, c.calls);
        // Checked after every script, since a widget left pressed would go on taking the pointer's
        // events.
        EXPECT_EQ(scene.manager.GetPressedWidget(), nullptr);
        EXPECT_FALSE(scene.button.IsDown());
    }
}

TEST_F(PointerTest, LeftAndRightOnOneWidgetKeepItPressedUntilBothAreUp) {
    manager.HandleMouseDown(115, 117, 1);
    manager.HandleMouseDown(115, 117, -1);
    EXPECT_TRUE(manager.IsLeftButtonDown());
    manager.HandleMouseUp(115, 117, 1);
    EXPECT_FALSE(manager.IsLeftButtonDown());
    // The left button is up but the right one is still held, and that is enough to keep b as the
    // pressed widget.
    EXPECT_EQ(manager.GetPressedWidget(), button);
    log.Clear();
    manager.HandleMouseMove(130, 140);
    // 130, 140 is 20, 30 in b. Its last row is 129, so the same move also takes the pointer off
    // it.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"drag b 20 30", "leave b"}));
    manager.HandleMouseUp(130, 140, -1);
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    EXPECT_EQ(manager.GetPressedButtons(), 0);
}

TEST_F(PointerTest, HiddenDisabledAndMouseInvisibleWidgetsAreNotFound) {
    // Hidden: the pointer finds the board under it.
    button->SetVisible(false);
    manager.HandleMouseMove(115, 117);
    EXPECT_EQ(manager.GetOverWidget(), board);
    button->SetVisible(true);
    // No move was sent in between; the change of visibility alone makes the manager look again.
    EXPECT_EQ(manager.GetOverWidget(), button) << "showing it re-checks the pointer";

    // Disabled: nothing is under the pointer (the disabled widget hides what is below).
    button->SetDisabled(true);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    manager.HandleMouseMove(116, 117);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    log.Clear();
    button->SetDisabled(false);
    // The position comes from the last move: 116, 117 on the screen is 6, 7 in b.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter b", "move b 6 7"})) << "enabled under the pointer";

    // Not mouse-visible: its parent is found, and its own children still are.
    button->SetMouseVisible(false);
    manager.HandleMouseMove(117, 117);
    EXPECT_EQ(manager.GetOverWidget(), board);
    ProbeWidget inner(log, "inner", IntRect(0, 0, 5, 5));
    button->AddWidget(&inner);
    // This is 2, 2 in the button and inside the child's 5 by 5 square, so the search goes on into
    // the children of a widget that the mouse itself passes by.
    manager.HandleMouseMove(112, 112);
    EXPECT_EQ(manager.GetOverWidget(), &inner);
    // The child is a local and goes out of scope before the button does, so it is taken out of the
    // tree first.
    button->RemoveWidget(&inner);
}

TEST_F(PointerTest, InsetsAndIrregularShapesNarrowTheHitArea) {
    class Round : public ProbeWidget {
    public:
        using ProbeWidget::ProbeWidget;
        // The coordinates are the widget's own. The shape is a circle of radius 10 around 10, 10:
        // the point 1, 1 gives 81 + 81 = 162 and is outside, the centre gives 0 and is inside.
        bool IsPointVisible(int x, int y) override {
            return (x - 10) * (x - 10) + (y - 10) * (y - 10) <= 100;
        }
    };
    // At 21 pixels a side the square runs from 0 to 20, which puts the circle's centre on a whole
    // pixel.
    Round round(log, "round", IntRect(600, 0, 21, 21));
    manager.AddWidget(&round);
    manager.HandleMouseMove(601, 1);
    EXPECT_EQ(manager.GetOverWidget(), nullptr) << "the corner lies outside the circle";
    manager.HandleMouseMove(610, 10);
    EXPECT_EQ(manager.GetOverWidget(), &round);
    manager.RemoveWidget(&round);

    // The insets take 5 pixels off each side of c, so its hit area starts at 405, 105: 402, 102 is
    // inside the bounds but misses, while 405, 105 is the first point that counts.
    other->SetInsets(5, 5, 5, 5);
    manager.HandleMouseMove(402, 102);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    manager.HandleMouseMove(405, 105);
    EXPECT_EQ(manager.GetOverWidget(), other);
    manager.HandleMouseMove(444, 444);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
}

TEST_F(PointerTest, TheTopmostWidgetWins) {
    ProbeWidget above(log, "above", IntRect(100, 100, 30, 30));
    // Added after the board and overlapping b at 115, 117, so it lies on top and hides b from the
    // pointer.
    manager.AddWidget(&above);
    manager.HandleMouseMove(115, 117);
    EXPECT_EQ(manager.GetOverWidget(), &above);
    // Once it is below the board, the search meets the board and its button first.
    manager.LowerToBottom(&above);
    manager.HandleMouseMove(115, 118);
    EXPECT_EQ(manager.GetOverWidget(), button);
    manager.RemoveWidget(&above);
}

TEST_F(PointerTest, WidgetsChangingUnderTheHeldPointerOnlyLoseTheOverState) {
    manager.HandleMouseDown(115, 117, 1);
    // The button now starts at 120, 140 on the screen, away from the pointer at 115, 117. The
    // board lies under the pointer but does not become the over widget while the button is held.
    button->MoveTo(20, 40);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    EXPECT_EQ(manager.GetPressedWidget(), button);
    EXPECT_TRUE(button->IsDown());
    // The release still goes to the moved button, which is what clears its down state.
    manager.HandleMouseUp(115, 117, 1);
    EXPECT_FALSE(button->IsDown());
}

} // namespace
