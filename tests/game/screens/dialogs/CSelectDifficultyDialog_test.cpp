/*
 * Checks the difficulty dialog: which profile its choice is stored in, when its buttons take
 * clicks, how it closes and where it draws. Opening it stores "no" in the edited profile, and each
 * choice overwrites that at once, so OK only starts the closing fade. When the fade ends, in the
 * 41st update, the dialog leaves the host and a level board is refreshed. Tests that wait 45
 * updates first do so to get past the fade-in, during which OK is deaf.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/screens/dialogs/CSelectDifficultyDialog.h"
#include "game/screens/widgets/CMyButton.h"

using dialogtest::DialogEnvironment;
using dialogtest::RecordingBoard;
using Ruba::CSelectDifficultyDialog;

namespace {

// A recording board whose kind can be changed while a dialog is open, to show that the refresh at
// closing depends on the kind.
class LevelBoard : public RecordingBoard {
public:
    using RecordingBoard::RecordingBoard;
    int GetBoardKind() override { return kind; }
    int kind = kBoardLevel;
};

class CSelectDifficultyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        back = env.Image("images/user_manager/select_difficulty", 420, 520);
        env.Image("images/options_dialog/button_ok", 120, 40);
        env.Image("images/user_manager/button_select_difficulty", 300, 120);
        env.services.currentBoard = &board;
        ASSERT_TRUE(profiles.CreateProfile(u"Ann", false));
        env.services.manager = &profiles;
    }
    // An empty name edits the active profile; any other name edits the profile that has it. The
    // -30 lifts the dialog above the centre, giving a top of 384 - 260 - 30 = 94.
    CSelectDifficultyDialog* OpenFor(const std::u16string& name) {
        return env.Open(kDialogSelectDifficulty, new CSelectDifficultyDialog(back, &profiles, name), 420, 520,
                        -30);
    }
    // The button must not be null: its position is read without a check.
    void Press(Ruba::CMyButton* button) { env.Click(button->GetX() + 3, button->GetY() + 3); }
    // Searches by name rather than taking the active profile, so a write to the wrong profile can
    // be seen. "-" means no such profile, as distinct from the empty string of a flag that was
    // never set.
    std::string Flag(const std::u16string& name) {
        for (int i = 0; i < profiles.GetProfileCount(); ++i)
            if (profiles.GetProfileAt(i)->GetName() == name)
                return profiles.GetProfileAt(i)->GetFlag("hard_mode");
        return "-";
    }

    DialogEnvironment env;
    CUserManager profiles;
    LevelBoard board{"data/levels/level_3.xml"};
    Ruba::RubaImage* back = nullptr;
};

TEST_F(CSelectDifficultyDialogTest, ChoicesToggleAndOnlyOkClosesAfterItsFade) {
    struct Case {
        std::vector<int> choices;
        std::string stored;
    };
    const Case cases[] = {{{}, "no"},
                          {{CSelectDifficultyDialog::kHard}, "yes"},
                          {{CSelectDifficultyDialog::kHard, CSelectDifficultyDialog::kNormal}, "no"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + std::to_string(c.choices.size()));
        // Starts each pass from "yes", so the "no" found after opening must have been written by
        // the dialog and is not left over.
        profiles.GetActiveProfile()->SetFlag("hard_mode", "yes", false);
        CSelectDifficultyDialog* dialog = OpenFor(u"");
        // Opening stores the preselected "no".
        EXPECT_EQ(Flag(u"Ann"), "no");
        EXPECT_TRUE(dialog->GetNormalButton()->IsDisabled());
        env.Step(45);
        for (int id : c.choices) {
            Press(id == CSelectDifficultyDialog::kHard ? dialog->GetHardButton() : dialog->GetNormalButton());
            EXPECT_EQ(env.host.GetDialog(kDialogSelectDifficulty), dialog);
        }
        EXPECT_EQ(dialog->IsHardSelected(), c.stored == "yes");
        Press(dialog->GetOkButton());
        // Checked before any further update: the flag does not wait for the closing fade.
        EXPECT_EQ(Flag(u"Ann"), c.stored);
        EXPECT_TRUE(dialog->IsClosing());
        board.refreshes = 0;
        env.Step(40);
        EXPECT_EQ(env.host.GetDialog(kDialogSelectDifficulty), dialog);
        env.Step(1);
        EXPECT_EQ(env.host.GetDialog(kDialogSelectDifficulty), nullptr);
        EXPECT_EQ(board.refreshes, 1);
        // Lets the removal settle for one update before the next pass opens a dialog under the
        // same id.
        env.Step(1);
    }
}

TEST_F(CSelectDifficultyDialogTest, ChoiceGoesToTheProfileBeingEditedNotTheActiveOne) {
    // A second profile: Ann stays active while Bea is created and gets the dialog.
    profiles.GetActiveProfile()->SetFlag("hard_mode", "yes", false);
    ASSERT_TRUE(profiles.CreateProfile(u"Bea", false));
    ASSERT_EQ(profiles.GetActiveProfileName(), u"Ann");
    CSelectDifficultyDialog* dialog = OpenFor(u"Bea");
    EXPECT_EQ(dialog->GetEditedProfile()->GetName(), u"Bea");
    env.Step(45);
    Press(dialog->GetHardButton());
    Press(dialog->GetOkButton());
    EXPECT_EQ(Flag(u"Bea"), "yes");
    EXPECT_EQ(Flag(u"Ann"), "yes");
    // With both flags at "yes" the checks above could not tell the two profiles apart; this press
    // makes them differ. It also shows that the choices still take clicks while the dialog closes.
    Press(dialog->GetNormalButton());
    EXPECT_EQ(Flag(u"Bea"), "no");
    EXPECT_EQ(Flag(u"Ann"), "yes");
}

TEST_F(CSelectDifficultyDialogTest, WithoutTheProfileNothingIsStoredButTheDialogStillWorks) {
    env.services.manager = nullptr;
    CSelectDifficultyDialog* dialog = OpenFor(u"Gone");
    EXPECT_EQ(dialog->GetEditedProfile(), nullptr);
    env.Step(45);
    Press(dialog->GetHardButton());
    // The choice is held by the dialog itself, so it toggles without a profile to store it in.
    EXPECT_TRUE(dialog->IsHardSelected());
    Press(dialog->GetOkButton());
    env.Step(41);
    EXPECT_EQ(env.host.GetDialog(kDialogSelectDifficulty), nullptr);
    // Ann's flag was never set in this test, so an empty string proves that not even the "no" of
    // opening was written.
    EXPECT_EQ(Flag(u"Ann"), "");
}

// The fade's alpha and OK's input are those of the fade time before the update steps it: the
// time passes 0.4 in the 41st update, so OK takes input again in the 42nd. The buttons are drawn
// with that alpha: 6 of 255 after the second update (0.01 / 0.4), 254 after the 41st.
TEST_F(CSelectDifficultyDialogTest, OkIsDeafDuringTheFadesTheChoicesAreNot) {
    CSelectDifficultyDialog* dialog = OpenFor(u"");
    // An update, then a frame as the application draws one.
    const auto step = [&] {
        env.Step(1);
        env.manager.UpdateFrameF(1.0f);
        screentest::RecordingGraphics graphics;
        env.manager.DrawScreen(graphics);
        // The cast cuts the fraction: after the second update 0.01 / 0.4 * 255 is 6.375, which
        // gives 6.
        return static_cast<int>(dialog->GetOkButton()->GetAlpha() * 255.0f);
    };
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(step(), 6);
    for (int update = 3; update <= 5; ++update)
        step();
    Press(dialog->GetOkButton());
    EXPECT_FALSE(dialog->IsClosing());
    Press(dialog->GetHardButton());
    EXPECT_EQ(Flag(u"Ann"), "yes");
    int alpha = 0;
    for (int update = 6; update <= 41; ++update)
        alpha = step();
    // Forty float steps add up to slightly less than 0.4, so the product stays just under 255 and
    // is cut to 254.
    EXPECT_EQ(alpha, 254);
    Press(dialog->GetOkButton());
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_EQ(step(), 255);
    // Only the level board is told at the end.
    board.kind = kBoardTown;
    Press(dialog->GetOkButton());
    EXPECT_TRUE(dialog->IsClosing());
    env.Step(41);
    EXPECT_EQ(env.host.GetDialog(kDialogSelectDifficulty), nullptr);
    // The count is not reset in this test, so 0 covers the opening and the choice as well as the
    // close.
    EXPECT_EQ(board.refreshes, 0);
}

TEST_F(CSelectDifficultyDialogTest, LayoutAndChoiceTextsCentredInTheirButtons) {
    CSelectDifficultyDialog* dialog = OpenFor(u"");
    const int x = dialog->GetX();
    const int y = dialog->GetY();
    EXPECT_EQ(y, static_cast<int>(384 - 260 - 30));
    EXPECT_EQ(dialog->GetOkButton()->GetY(), y + 520 - 75);
    // The hard button lies above the normal one: with a height of 120 it spans 84 to 204, and the
    // normal button starts at 245.
    EXPECT_EQ(dialog->GetHardButton()->GetY(), y + 84);
    EXPECT_EQ(dialog->GetNormalButton()->GetY(), y + 245);
    EXPECT_EQ(dialog->GetHardButton()->GetX(), x + 210 - 150);

    env.services.texts[600] = u"Relaxed play";
    env.services.texts[601] = u"Against the clock";
    env.Step(45);
    screentest::RecordingGraphics graphics;
    dialog->DrawOverlay(graphics);
    // The first pass only measures, drawing transparent.
    auto texts = graphics.Of(screentest::DrawCall::kText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].color.alpha, 0);
    // The height exists only after the measuring pass, so a first draw cannot place the text yet.
    EXPECT_GT(dialog->GetNormalTextHeight(), 0);
    // Drops the transparent calls, so texts[0] below comes from the second pass.
    graphics.calls.clear();
    dialog->DrawOverlay(graphics);
    texts = graphics.Of(screentest::DrawCall::kText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].color, Color(0, 0, 0, 255));
    // Drawn in dialog coordinates, inside the normal button's box.
    EXPECT_EQ(texts[0].translateX, x);
    // The button spans 60 to 360 in the dialog and the text keeps 10 pixels from each side. Twelve
    // letters of 6 pixels take 72, so x may lie from 70 to 278.
    EXPECT_GE(texts[0].x, 60 + 10);
    EXPECT_LE(texts[0].x + 6 * 12, 60 + 300 - 10);
}

} // namespace
