/*
 * Exercises the options dialog in three variants, picked by the two flags OpenOptions passes on,
 * against a recording application, a recording board and a profile manager. Button presses go in
 * as clicks at screen positions, so a hidden or deaf button can ignore them, while sliders and
 * boxes are driven by calling the dialog's handlers directly. Volumes, screen mode, cursors and
 * difficulty change at once; a way out acts on the board only when the closing fade ends, and the
 * settings are written one update after that.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <algorithm>

#include "framework/app/RubaAppBase.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/screens/dialogs/COptionsDialog.h"
#include "game/screens/widgets/CMyButton.h"

using dialogtest::DialogEnvironment;
using dialogtest::RecordingBoard;
using Ruba::COptionsDialog;

namespace {

// The application as the dialog sees it: volumes, screen mode and cursors, and a count of the
// settings written.
class SettingsApp : public Ruba::RubaAppBase {
public:
    // The starting values differ from each other so that a mixed-up control shows: 30 and 40 must
    // appear as slider values 0.3 and 0.4, windowed as an unchecked full screen box, custom
    // cursors as a checked one.
    SettingsApp() {
        mMusicVolume = 30;
        mSfxVolume = 40;
        mWindowed = true;
        mCustomCursorsEnabled = true;
    }
    // Records each request in order, the test's own calls included, and stores the mode because
    // the full screen box is expected to follow it.
    void SetScreenMode(bool windowed) override {
        modes.push_back(windowed);
        mWindowed = windowed;
    }
    void WriteSettings() override { ++writes; }
    void Force() { mForcedFullScreen = true; }

    std::vector<bool> modes;
    int writes = 0;
};

class COptionsDialogTest : public ::testing::Test {
protected:
    // The image sizes feed the expected positions: the back is 400 by 600, so its centre is at
    // 200, and half of the 120 wide button is 60.
    void SetUp() override {
        env.Image("images/options_dialog/options_menu_2", 400, 600);
        env.Image("images/options_dialog/button_ok", 120, 40);
        env.Image("images/options_dialog/button_select_difficulty_small", 180, 30);
        env.Image("images/options_dialog/slider", 205, 20);
        env.Image("images/options_dialog/checkbox_off", 24, 24);
        env.services.currentBoard = &board;
        ASSERT_TRUE(profiles.CreateProfile(u"Ann", false));
        env.services.manager = &profiles;
    }
    COptionsDialog* OpenOptions(bool fromTown, bool townChoice) {
        auto* back = env.services.images["images/options_dialog/options_menu_2"].image;
        return env.Open(kDialogOptions, new COptionsDialog(back, fromTown, townChoice), 400, 600);
    }
    // Clicks 3 pixels inside the button's top left corner. A null button ends only this helper,
    // with a failure recorded; the calling test runs on.
    void Press(COptionsDialog* dialog, int id) {
        Ruba::CMyButton* button = dialog->GetButton(id);
        ASSERT_NE(button, nullptr);
        env.Click(button->GetX() + 3, button->GetY() + 3);
    }
    // Reads the fixture's own manager, not the one in the services, so it still works after a test
    // has set the services' pointer to null.
    std::string HardMode() { return profiles.GetActiveProfile()->GetFlag("hard_mode"); }

    // Nothing here hands this object to the dialog, yet the dialog reads and changes it, so it
    // must exist before a dialog is opened.
    SettingsApp app;
    DialogEnvironment env;
    CUserManager profiles;
    RecordingBoard board{"data/levels/level_2.xml"};
};

TEST_F(COptionsDialogTest, VariantsChooseTheirButtonsAndLayout) {
    // Positions are relative to the dialog's top left corner, except normalFromBottom, which
    // counts up from the bottom edge: 185 means y + 600 - 185 = y + 415.
    struct Case {
        bool fromTown;
        bool townChoice;
        int offset;
        int musicX;
        int musicY;
        int boxX;
        int normalFromBottom;
        bool restart;
        bool townVisible;
        bool credits;
    };
    const Case cases[] = {
        {true, false, 0, 59, 122, 245, 185, false, false, true},
        {false, true, 5, 67, 123, 250, 230, true, true, false},
        {false, false, 0, 59, 122, 245, 190, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromTown << c.townChoice);
        COptionsDialog* dialog = OpenOptions(c.fromTown, c.townChoice);
        const int x = dialog->GetX();
        const int y = dialog->GetY();
        EXPECT_EQ(dialog->GetContentOffset(), c.offset);
        EXPECT_EQ(dialog->GetMusicSlider()->GetX(), x + c.musicX);
        EXPECT_EQ(dialog->GetMusicSlider()->GetY(), y + c.musicY);
        EXPECT_EQ(dialog->GetMusicSlider()->GetWidth(), 205);
        EXPECT_EQ(dialog->GetMusicSlider()->GetHeight(), 20);
        EXPECT_EQ(dialog->GetFullScreenBox()->GetX(), x + c.boxX);
        EXPECT_EQ(dialog->GetButton(COptionsDialog::kNormal)->GetY(), y + 600 - c.normalFromBottom);
        EXPECT_EQ(dialog->GetButton(COptionsDialog::kRestart) != nullptr, c.restart);
        EXPECT_EQ(dialog->GetButton(COptionsDialog::kCredits) != nullptr, c.credits);
        // The town button may be missing in a variant, so its visibility is checked only where it
        // exists; the variant with both flags false has it, but hidden.
        if (Ruba::CMyButton* town = dialog->GetButton(COptionsDialog::kTown)) {
            EXPECT_EQ(town->IsVisible(), c.townVisible);
        }
        // Centred at 200 - 60 = 140, and 4 further left, at 136, in the variant with a content
        // offset.
        EXPECT_EQ(dialog->GetButton(COptionsDialog::kClose)->GetX(), x + 200 - 60 - (c.offset ? 4 : 0));
        env.host.RemoveDialog(kDialogOptions);
        // A removed dialog does its last work, such as writing the settings, in the following
        // update, so that update runs before the same id is opened again.
        env.Step(1);
    }
}

TEST_F(COptionsDialogTest, ControlsStartFromTheSettingsAndChangeThemAtOnce) {
    COptionsDialog* dialog = OpenOptions(true, false);
    EXPECT_DOUBLE_EQ(dialog->GetSoundSlider()->GetValue(), 0.4);
    EXPECT_DOUBLE_EQ(dialog->GetMusicSlider()->GetValue(), 0.3);
    EXPECT_FALSE(dialog->GetFullScreenBox()->IsChecked());
    EXPECT_TRUE(dialog->GetCursorBox()->IsChecked());
    EXPECT_FALSE(dialog->GetFullScreenBox()->GetHandCursorOnHover());

    struct VolumeCase {
        int slider;
        double value;
        int music;
        int sound;
    };
    // Values are scaled to 100 and cut, not rounded: 0.996 gives 99 and 0.555 gives 55. The rows
    // build on each other, so the sound rows still expect the 99 left by the second music row.
    const VolumeCase volumes[] = {{COptionsDialog::kMusicSlider, 1.0, 100, 40},
                                  {COptionsDialog::kMusicSlider, 0.996, 99, 40},
                                  {COptionsDialog::kSoundSlider, 0.0, 99, 0},
                                  {COptionsDialog::kSoundSlider, 0.555, 99, 55}};
    for (const VolumeCase& c : volumes) {
        dialog->OnSliderChanged(c.slider, c.value);
        EXPECT_EQ(app.GetMusicVolume(), c.music) << c.value;
        EXPECT_EQ(app.GetSfxVolume(), c.sound) << c.value;
    }

    // The box means full screen while the application stores windowed, so checking it must request
    // false.
    dialog->OnCheckboxChanged(COptionsDialog::kFullScreenBox, true);
    dialog->OnCheckboxChanged(COptionsDialog::kCursorBox, false);
    EXPECT_EQ(app.modes, (std::vector<bool>{false}));
    EXPECT_FALSE(app.AreCustomCursorsEnabled());
    // Fully shown, the box follows the screen mode whoever changed it.
    env.Step(45);
    EXPECT_TRUE(dialog->GetFullScreenBox()->IsChecked());
    app.SetScreenMode(true);
    env.Step(1);
    EXPECT_FALSE(dialog->GetFullScreenBox()->IsChecked());
    // One request came from the dialog and one from the test: following the mode must not make the
    // box request it again.
    EXPECT_EQ(app.modes.size(), 2u);
    EXPECT_EQ(app.writes, 0);
}

TEST_F(COptionsDialogTest, ForcedFullScreenBoxIsDeafAndItsLabelGrey) {
    app.Force();
    COptionsDialog* dialog = OpenOptions(true, false);
    env.Step(45);
    screentest::RecordingGraphics graphics;
    dialog->Draw(graphics);
    EXPECT_FALSE(dialog->GetFullScreenBox()->IsMouseVisible());
    EXPECT_TRUE(dialog->GetCursorBox()->IsMouseVisible());
    // Set after the dialog was opened and drawn once, with no update in between, so finding it
    // below shows that the label is looked up at draw time.
    env.services.texts[15] = u"Full screen";
    graphics.calls.clear();
    dialog->Draw(graphics);
    // Without this flag the test would pass when the label is not drawn at all.
    bool found = false;
    for (const auto& call : graphics.Of(screentest::DrawCall::kText))
        if (call.text == u"Full screen") {
            found = true;
            EXPECT_EQ(call.color, Color(155, 155, 155, 255));
        }
    EXPECT_TRUE(found);
}

TEST_F(COptionsDialogTest, DifficultyButtonsToggleAndStoreWhileTheDialogStays) {
    // Stored before opening because the dialog takes its initial choice from the profile; the
    // chosen difficulty is the button that is disabled.
    profiles.GetActiveProfile()->SetFlag("hard_mode", "yes", false);
    COptionsDialog* dialog = OpenOptions(false, true);
    Ruba::CMyButton* hard = dialog->GetButton(COptionsDialog::kHard);
    Ruba::CMyButton* normal = dialog->GetButton(COptionsDialog::kNormal);
    EXPECT_TRUE(hard->IsDisabled());
    EXPECT_FALSE(normal->IsDisabled());
    EXPECT_EQ(normal->GetLabelJustification(), -1);
    EXPECT_FLOAT_EQ(normal->GetLabelOffsetX(), 48.0f);
    // The difficulty buttons take clicks during the fade-in too.
    env.Step(5);
    Press(dialog, COptionsDialog::kNormal);
    EXPECT_EQ(HardMode(), "no");
    EXPECT_TRUE(normal->IsDisabled());
    EXPECT_FALSE(hard->IsDisabled());
    Press(dialog, COptionsDialog::kHard);
    Press(dialog, COptionsDialog::kNormal);
    EXPECT_EQ(HardMode(), "no");
    EXPECT_TRUE(profiles.IsSavePending());
    EXPECT_TRUE(dialog->IsStillOpen());
    // Taken before the fourth press below, so exactly the three presses so far count.
    const std::vector<std::string> sounds = env.SoundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/button_click"), 3);

    // Without a profile the buttons still toggle.
    env.services.manager = nullptr;
    Press(dialog, COptionsDialog::kHard);
    EXPECT_TRUE(hard->IsDisabled());
    EXPECT_EQ(HardMode(), "no");
}

TEST_F(COptionsDialogTest, WaysOutActAfterTheFadeAndWriteTheSettingsOnce) {
    struct Case {
        bool fromTown;
        int button;
        std::vector<std::string> requests;
        bool returnToTown;
    };
    // Each row uses a variant that has the button. Closing requests no board, and only the town
    // button raises the return flag.
    const Case cases[] = {
        {true, COptionsDialog::kClose, {}, false},
        {true, COptionsDialog::kCredits, {"data/credits/credits.xml"}, false},
        {false, COptionsDialog::kRestart, {board.GetBoardFile()}, false},
        {false, COptionsDialog::kTown, {"data/town/town.xml"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        board.requests.clear();
        board.refreshes = 0;
        // A global that the dialog raises, so it is reset here to keep one pass from deciding the
        // next.
        gReturnToTownFlag = false;
        app.writes = 0;
        COptionsDialog* dialog = OpenOptions(c.fromTown, true);
        // No way out during the fade-in.
        env.Step(5);
        Press(dialog, c.button);
        EXPECT_TRUE(dialog->IsStillOpen());
        env.Step(40);
        Press(dialog, c.button);
        // The press marks the dialog as closing at once, though it stays in the host until the
        // fade ends in the 41st update.
        EXPECT_FALSE(dialog->IsStillOpen());
        env.Step(40);
        EXPECT_EQ(board.refreshes, 0);
        env.Step(1);
        EXPECT_EQ(board.refreshes, 1);
        EXPECT_EQ(board.requests, c.requests);
        EXPECT_EQ(gReturnToTownFlag, c.returnToTown);
        EXPECT_EQ(env.host.GetDialog(kDialogOptions), nullptr);
        EXPECT_EQ(app.writes, 0);
        env.Step(1);
        EXPECT_EQ(app.writes, 1);
    }
}

// The button exists here, or Press would fail, but it is hidden; the same click leaves the dialog
// when townChoice is true.
TEST_F(COptionsDialogTest, TutorialTownButtonCannotBeClicked) {
    COptionsDialog* dialog = OpenOptions(false, false);
    env.Step(45);
    Press(dialog, COptionsDialog::kTown);
    EXPECT_TRUE(dialog->IsStillOpen());
}

} // namespace
