// The faded dialogs give their buttons mouse input back in the update that ends the fade-in,
// whether or not a frame is drawn after it. A run that records draws frames only when the
// screen changed (and no faster than the display), and its headless playback draws none: were
// the input switched in the draw, a click that came right after the fade's last update would be
// taken by the recording and not by its playback, or the other way round.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <functional>
#include <string>

#include "game/foundation/app/CDialogFactory.h"
#include "game/screens/dialogs/CLevelWinDialog.h"
#include "game/screens/dialogs/COptionsDialog.h"
#include "game/screens/widgets/CMyButton.h"

using dialogtest::DialogEnvironment;
using dialogtest::RecordingBoard;

namespace {

// When the widget manager draws the screen, counted in the updates of the fade-in.
enum class Frames {
    kAfterEveryUpdate, // a run with a window, the screen changing every update
    kNone,             // a headless playback
    kUntilTheLastFade, // frames until the update before the fade ends, none after it
};

// The 0.4 s fade's time, a float sum of the update step, passes 0.4 in its 41st update.
constexpr int kFadeUpdates = 41;

class DialogFadeInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Image("images/options_dialog/options_menu_2", 400, 600);
        env.Image("images/options_dialog/button_ok", 120, 40);
        env.Image("images/options_dialog/button_select_difficulty_small", 180, 30);
        env.Image("images/options_dialog/slider", 205, 20);
        env.Image("images/options_dialog/checkbox_off", 24, 24);
        env.Image("images/statistic/statistics", 360, 500);
        env.services.currentBoard = &board;
    }
    // One update of the widget tree, then the screen drawn if the frames say so.
    void Update(Frames frames, int update) {
        env.Step(1);
        const bool draw = frames == Frames::kAfterEveryUpdate ||
                          (frames == Frames::kUntilTheLastFade && update < kFadeUpdates);
        if (draw)
            env.manager.DrawScreen(graphics);
    }

    DialogEnvironment env;
    RecordingBoard board{"data/levels/level_2.xml"};
    screentest::RecordingGraphics graphics;
};

TEST_F(DialogFadeInputTest, AClickAtTheEndOfTheFadeInIsTakenWhetherOrNotAFrameWasDrawn) {
    struct Dialog {
        const char* name;
        int id;
        std::function<Ruba::CFadingDialog*()> open;
        std::function<Ruba::CMyButton*(Ruba::CFadingDialog*)> button; // a way out
    };
    const Dialog dialogs[] = {
        {"options, closed on the press", kDialogOptions,
         [&] {
             auto* back = env.services.images["images/options_dialog/options_menu_2"].image;
             return env.Open(kDialogOptions, new Ruba::COptionsDialog(back, true, false), 400, 600);
         },
         [](Ruba::CFadingDialog* dialog) {
             return static_cast<Ruba::COptionsDialog*>(dialog)->GetButton(Ruba::COptionsDialog::kClose);
         }},
        {"level result, left on the release", kDialogLevelWin,
         [&] {
             auto* back = env.services.images["images/statistic/statistics"].image;
             return env.Open(kDialogLevelWin, new Ruba::CLevelWinDialog(back, 2, 3, 0.0f), 360, 500);
         },
         [](Ruba::CFadingDialog* dialog) {
             return static_cast<Ruba::CLevelWinDialog*>(dialog)->GetRestartButton();
         }},
    };
    const struct {
        Frames frames;
        const char* name;
    } runs[] = {{Frames::kAfterEveryUpdate, "a frame after every update"},
                {Frames::kNone, "no frame"},
                {Frames::kUntilTheLastFade, "frames until the fade's last update"}};
    for (const Dialog& d : dialogs) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(d.name) + ", " + run.name);
            Ruba::CFadingDialog* dialog = d.open();
            Ruba::CMyButton* button = d.button(dialog);
            ASSERT_NE(button, nullptr);
            const int x = button->GetX() + 5;
            const int y = button->GetY() + 5;
            // One update short of the fade's end the button is still deaf.
            for (int update = 1; update < kFadeUpdates; ++update)
                Update(run.frames, update);
            env.Click(x, y);
            EXPECT_FALSE(dialog->IsClosing());
            // The fade's last update gives it its input, drawn or not.
            Update(run.frames, kFadeUpdates);
            env.Click(x, y);
            EXPECT_TRUE(dialog->IsClosing());
            // The closing fade runs out and the dialog goes.
            env.Step(kFadeUpdates + 2);
            EXPECT_EQ(env.host.GetDialog(d.id), nullptr);
            if (env.host.GetDialog(d.id) != nullptr) {
                env.host.RemoveDialog(d.id);
                env.Step(1);
            }
        }
    }
}

} // namespace
