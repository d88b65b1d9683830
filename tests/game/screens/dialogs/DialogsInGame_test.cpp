// The dialogs in the running game: opened through the application's openers, held in the
// full widget manager's dialog table, worked with the pointer through the manager, and their
// effects on the application's settings file and the profiles.
#include <gtest/gtest.h>

#include "game/foundation/app/GameAppTestSupport.h"

#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/screens/dialogs/COptionsDialog.h"
#include "game/screens/dialogs/CSelectDifficultyDialog.h"
#include "game/screens/widgets/CMyButton.h"

namespace {

// Runs a whole application on generated images and drives it by pointer events and update ticks,
// with no rendering checks. SetUp writes the pictures, StartOnWidgetManager builds and initialises
// the application and keeps its root in the manager field, and the click helpers send their events
// through that root. A test therefore starts the application first, then alternates ticks and
// clicks, and reads the outcome from the dialog table, the settings file or the profile flags.
class DialogsInGameTest : public gameapptest::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        const uint32_t wood = 0xFF3C2615u;
        // The two back images, this one of 420x580 and the 460x560 one below, fix the dialog
        // positions the tests expect, so a new size here changes those numbers too.
        data.write("images/options_dialog/options_menu_2.png", gameapptest::Png(420, 580, wood));
        data.write("images/options_dialog/button_ok.png", gameapptest::Png(170, 44, wood));
        data.write("images/options_dialog/slider.png", gameapptest::Png(205, 22, wood));
        data.write("images/options_dialog/checkbox_off.png", gameapptest::Png(28, 28, wood));
        data.write("images/user_manager/select_difficulty.png", gameapptest::Png(460, 560, wood));
        data.write("images/user_manager/button_select_difficulty.png", gameapptest::Png(380, 140, wood));
    }
    // The application on the full widget manager (the test boards, but not their root).
    Ruba::CGameApp& StartOnWidgetManager() {
        app = std::make_unique<Ruba::CGameApp>();
        gApp = app.get();
        UseUserFolder();
        std::string error;
        EXPECT_TRUE(app->ApplyTestHooks(hooks, &error)) << error;
        gameapptest::UseTestBoards(*app, &log);
        // Comes after UseTestBoards so that the empty maker is the one in force when Init builds
        // the root.
        app->SetWidgetManagerMaker({});
        EXPECT_TRUE(app->Init());
        manager = dynamic_cast<Ruba::WidgetManager*>(app->GetWidgetManager());
        // ASSERT macros need a void function, so this helper can only record the failure and go
        // on.
        EXPECT_NE(manager, nullptr);
        return *app;
    }
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            app->UpdateTick();
    }
    void Click(int x, int y) {
        // The move comes first so that the press arrives with the pointer already over the target.
        manager->HandleMouseMove(x, y);
        manager->HandleMouseDown(x, y, 1);
        manager->HandleMouseUp(x, y, 1);
    }
    void ClickOn(Ruba::Widget* widget, int dx = 5) { Click(widget->GetX() + dx, widget->GetY() + 5); }

    // Borrowed from the application; null until StartOnWidgetManager has run, which the click
    // helpers rely on.
    Ruba::WidgetManager* manager = nullptr;
};

TEST_F(DialogsInGameTest, OptionsChangeTheMusicVolumeAndTheSettingsFileIsWrittenWhenTheyGo) {
    Ruba::CGameApp& game = StartOnWidgetManager();
    const int music = game.GetMusicVolume();
    static_cast<CDialogOpener&>(game).ShowOptionsDialog(true, false);
    auto* options = dynamic_cast<Ruba::COptionsDialog*>(
        static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(kDialogOptions));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(manager->GetDialog(kDialogOptions), options);
    EXPECT_EQ(manager->GetModalWidget(), options);
    // Centred on (640, 384): half of 420x580 is 210 and 290, giving (430, 94).
    EXPECT_EQ(options->GetX(), 640 - 210);
    EXPECT_EQ(options->GetY(), 384 - 290);
    Updates(45);

    // A click at the slider's right end sets the music to (nearly) full.
    Ruba::Slider* slider = options->GetMusicSlider();
    ClickOn(slider, slider->GetWidth() - 2);
    EXPECT_GT(game.GetMusicVolume(), 90);
    // Rules out a volume that was above 90 before the click.
    EXPECT_NE(game.GetMusicVolume(), music);
    // Read while the dialog is still open, to compare with the file after it has gone.
    const std::string before = gameapptest::ReadFile(UserFile("settings.xml"));

    ClickOn(options->GetButton(Ruba::COptionsDialog::kClose));
    Updates(41);
    EXPECT_EQ(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(kDialogOptions), nullptr);
    EXPECT_EQ(manager->GetModalWidget(), nullptr);
    // Leaving the table does not yet delete the dialog, so pending deletions are run before the
    // file is read.
    game.RunDeferredDeletes();
    const std::string after = gameapptest::ReadFile(UserFile("settings.xml"));
    EXPECT_NE(after.find("MusicVolume=\"" + std::to_string(game.GetMusicVolume()) + "\""), std::string::npos)
        << after;
    EXPECT_NE(after, before);
}

TEST_F(DialogsInGameTest, DifficultyOfASecondProfileGoesToThatProfile) {
    Ruba::CGameApp& game = StartOnWidgetManager();
    CUserManager* profiles = game.GetProfileManager();
    ASSERT_TRUE(profiles->CreateProfile(u"Ann", false));
    ASSERT_TRUE(profiles->CreateProfile(u"Bea", false));
    ASSERT_EQ(profiles->GetActiveProfileName(), u"Ann");
    // No opener is called here: creating the profiles has already put the dialog up.
    auto* dialog = dynamic_cast<Ruba::CSelectDifficultyDialog*>(
        static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(kDialogSelectDifficulty));
    ASSERT_NE(dialog, nullptr);
    // Half of the 560 height is 280, and the dialog sits 30 higher still, at 74.
    EXPECT_EQ(dialog->GetY(), 384 - 280 - 30);
    Updates(45);
    ClickOn(dialog->GetHardButton());
    ClickOn(dialog->GetOkButton());
    Updates(41);
    EXPECT_EQ(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(kDialogSelectDifficulty), nullptr);
    // Ann is the active profile, so a choice stored by activity would show up at index 0 instead.
    EXPECT_EQ(profiles->GetProfileAt(1)->GetFlag("hard_mode"), "yes");
    EXPECT_EQ(profiles->GetProfileAt(0)->GetFlag("hard_mode"), "no");
}

} // namespace
