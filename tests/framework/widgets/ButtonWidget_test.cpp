// The push button's reports to its listener and its pointer-over fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallLog.h"
#include "RecordingListeners.h"

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::ButtonWidget;
using Ruba::WidgetManager;

namespace {

// Puts one button with id 7 at (10, 10), 40 wide and 20 high, into a manager, and drives it only
// through the manager's mouse and frame calls. The listener writes its reports to the log, so it
// is declared after the log and before the button that points to it. The button is a member and is
// destroyed before the manager, so TearDown takes it out first.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetScreenArea(IntRect(0, 0, 200, 200), IntRect(0, 0, 200, 200));
        button.Resize(10, 10, 40, 20);
        manager.AddWidget(&button);
    }
    void TearDown() override { manager.RemoveAllChildren(false, false); }

    CallLog log;
    RecordingButtonListener listener{log};
    WidgetManager manager{nullptr};
    ButtonWidget button{7, &listener};
};

TEST_F(ButtonTest, ClickHoldAndPointerReports) {
    // Reports use the button's own coordinates: (15, 15) on the screen is (5, 5) inside it. Each
    // update while pressed adds one "held", and the release is reported before the move that came
    // with it.
    manager.HandleMouseMove(15, 15);
    manager.HandleMouseDown(15, 15, 1);
    manager.UpdateFrame();
    manager.UpdateFrame();
    manager.HandleMouseUp(16, 15, 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter 7", "move 7 5 5", "press count 7 1", "press 7",
                                                   "held 7", "held 7", "release 7", "move 7 6 5"}));

    // Released after the pointer left: no release, and no holding while away.
    log.Clear();
    // The pointer is still over the button from the first part, so no new "enter" is logged. The
    // last argument, 2, comes back as the press count.
    manager.HandleMouseDown(16, 15, 2);
    manager.HandleMouseMove(100, 100);
    manager.UpdateFrame();
    manager.HandleMouseUp(100, 100, 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"press count 7 2", "press 7", "leave 7"}));
    EXPECT_FALSE(button.IsButtonDown());
}

TEST_F(ButtonTest, IsButtonDownNeedsThePointerOverAnEnabledButton) {
    manager.HandleMouseDown(15, 15, 1);
    EXPECT_TRUE(button.IsButtonDown());
    manager.HandleMouseMove(100, 100);
    EXPECT_FALSE(button.IsButtonDown());
    // The press outlives the pointer's absence: coming back makes the button down again without a
    // new press.
    manager.HandleMouseMove(15, 15);
    EXPECT_TRUE(button.IsButtonDown());
    button.SetDisabled(true);
    EXPECT_FALSE(button.IsButtonDown());
    EXPECT_EQ(manager.GetPressedWidget(), nullptr) << "disabling releases the press";
    manager.HandleMouseUp(15, 15, 1);
}

TEST_F(ButtonTest, OverFade) {
    struct Case {
        const char* name;
        double fadeOut;
        double fadeIn;
        bool enter;                 // else the pointer leaves after having been over
        double start;               // over alpha before
        std::vector<double> alphas; // right after the pointer moved, then after each update
    };
    // The first alpha is read before any update. When fading out from a start of 0, the move
    // itself sets 1.0, and the updates then take off 0.25 each. A speed of 0 means no fade, so
    // even a leftover 0.4 goes straight to 0.
    const Case cases[] = {
        {"fade in at 0.5 reaches 1 in two updates", 0.0, 0.5, true, 0.0, {0.0, 0.5, 1.0, 1.0}},
        {"without a fade-in speed a leftover alpha drops at once", 0.0, 0.0, true, 0.4, {0.0, 0.0}},
        {"fade out at 0.25 starts from the full look and takes four updates",
         0.25,
         0.0,
         false,
         0.0,
         {1.0, 0.75, 0.5, 0.25, 0.0, 0.0}},
        {"without a fade-out speed the look drops at once", 0.0, 0.5, false, 1.0, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the pointer outside; those that test leaving bring it over the
        // button first. Speeds and alpha are set only after these moves, because a move can change
        // the alpha itself.
        manager.HandleMouseMove(100, 100);
        if (!c.enter)
            manager.HandleMouseMove(15, 15);
        button.SetFadeSpeeds(c.fadeOut, c.fadeIn);
        button.SetOverAlpha(c.start);
        manager.HandleMouseMove(c.enter ? 15 : 100, c.enter ? 15 : 100);
        std::vector<double> alphas{button.GetOverAlpha()};
        for (size_t i = 1; i < c.alphas.size(); ++i) {
            manager.UpdateFrame();
            alphas.push_back(button.GetOverAlpha());
        }
        // Exact comparison works because steps of 0.25 and 0.5 have no rounding error in binary.
        EXPECT_EQ(alphas, c.alphas);
    }
}

TEST(ButtonWidget, WorksWithoutAListener) {
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100));
    ButtonWidget button(1, nullptr);
    button.Resize(0, 0, 20, 20);
    manager.AddWidget(&button);
    // Goes through entering, pressing, holding, leaving and releasing with a null listener, so
    // each report must check for one before calling it.
    manager.HandleMouseMove(5, 5);
    manager.HandleMouseDown(5, 5, 1);
    manager.UpdateFrame();
    manager.HandleMouseMove(50, 50);
    // This release comes while the pointer is last known to be at (50, 50), off the button; the
    // next pair presses and releases on it.
    manager.HandleMouseUp(5, 5, 1);
    manager.HandleMouseDown(5, 5, 1);
    manager.HandleMouseUp(5, 5, 1);
    EXPECT_FALSE(button.IsDown());
    // The button is destroyed before the manager, so it has to be removed first.
    manager.RemoveWidget(&button);
}

} // namespace
