/*
 * Drives the profile dialogs for creating, deleting and listing against a real CUserManager, with
 * stubbed services that supply texts and images and record which further dialogs are asked for. A
 * test opens a dialog through the fixture, calls its button or list handlers or sends keys through
 * the environment's manager, and moves time on with env.Step. It then reads the outcome from the
 * dialog, the profile names, the recorded services and the recorded drawing. Time runs in updates
 * of 0.01 s. Before typing, a test chooses a figure and steps once, because the entry ignores keys
 * without a figure and takes the keyboard focus in an update.
 */
#include <gtest/gtest.h>

#include "game/screens/dialogs/DialogTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/profiles/CUserManager.h"
#include "game/screens/dialogs/CFadingDialog.h"
#include "game/screens/profiles/CCreateUserDialog.h"
#include "game/screens/profiles/CDeleteUserDialog.h"
#include "game/screens/profiles/CUserManagerDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/screens/widgets/CMyEditWidget.h"
#include "game/screens/widgets/CMyListWidget.h"
#include "game/screens/widgets/CScrollbarWidget.h"

using dialogtest::DialogEnvironment;
using Ruba::CCreateUserDialog;
using Ruba::CDeleteUserDialog;
using Ruba::CUserManagerDialog;

namespace {

constexpr int kReturn = Ruba::Widget::kKeyReturn;

// Lines 40 pixels high: the list of 204 shows 4.9 of them.
class TallFont : public screentest::StubFont {
public:
    // Ten names need 400 pixels at this height against the list's 204, which is what makes the
    // list test scroll. A single name still fits, so the scrollbar is disabled there.
    int GetHeight() override { return 40; }
};

// The profile dialogs over real profiles (kept in memory; saves stay pending), the images
// they ask for at fixed sizes, and the texts they show.
class ProfileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Services are filled before a test builds its dialog. A test that needs another text,
        // such as a different default name under 150, replaces it before it calls an Open helper.
        env.services.manager = &profiles;
        env.services.fonts[CFontSource::kSimpleFont] = &font;
        env.services.texts[150] = u"Settler";
        env.services.texts[151] = u"Type a name";
        env.services.texts[152] = u"Taken";
        env.services.texts[153] = u"Delete ";
        env.services.texts[154] = u"?";
        env.services.texts[161] = u"New player";
        // The same sizes are repeated in the Open helpers, and the expected positions are worked
        // out from them, so a new size here has to be carried over to both.
        createBack = env.Image("images/select_persons/back_02", 460, 480);
        listBack = env.Image("images/user_manager/change_player", 320, 450);
        deleteBack = env.Image("images/user_manager/delete_player", 380, 240);
        // Half the width of 180 is the 90 in the confirm button's expected x.
        for (const char* name :
             {"images/select_persons/button_back", "images/select_persons/button_back_over",
              "images/select_persons/button_back_down", "images/select_persons/button_back_disabled"})
            env.Image(name, 180, 40);
        for (const char* name : {"images/select_persons/close_btn", "images/select_persons/close_btn_over",
                                 "images/select_persons/close_btn_down"})
            env.Image(name, 40, 40);
        // The width of 120 is what places the man button: its right edge ends 20 pixels left of
        // the dialog's middle, and the woman button starts 20 pixels right of it.
        for (const char* name : {"images/select_persons/icon_man", "images/select_persons/icon_man_down",
                                 "images/select_persons/icon_woman", "images/select_persons/icon_woman_down"})
            env.Image(name, 120, 140);
        // Half the width of 160 is the 80 that the tests subtract for the yes and take buttons.
        for (const char* name : {"images/options_dialog/button_ok", "images/options_dialog/button_ok_over",
                                 "images/options_dialog/button_ok_down"})
            env.Image(name, 160, 44);
        env.Image("images/user_manager/slider", 20, 36);
        env.Image("images/user_manager/select_line", 215, 22);
    }

    void AddProfiles(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            profiles.CreateProfile(name, false);
        // Clears whatever the setup itself added, so that a later count of 1 comes from the dialog
        // under test and a count of 0 means it asked for nothing.
        env.services.difficultyDialogs = 0;
    }
    // The last argument moves the dialog up from the centre. In 1024 x 768, (1024 - 460) / 2 = 282
    // and (768 - 480) / 2 - 30 = 114, the position the layout test expects.
    CCreateUserDialog* OpenCreate(bool placeholder) {
        return env.Open(kDialogCreateUser, new CCreateUserDialog(createBack, placeholder, &profiles), 460,
                        480, -30);
    }
    CUserManagerDialog* OpenList() {
        return env.Open(kDialogUserManager, new CUserManagerDialog(listBack, &profiles), 320, 450);
    }
    CDeleteUserDialog* OpenDelete(const std::u16string& name) {
        return env.Open(kDialogDeleteUser, new CDeleteUserDialog(deleteBack, name, &profiles), 380, 240);
    }
    // Types into whatever has the keyboard focus.
    void Type(const std::u16string& text) {
        // The characters go through the manager and not straight to the entry, so the focus and
        // the entry's own filtering are tested along with the text.
        for (char16_t c : text)
            env.manager.HandleKeyChar(c);
    }
    void Key(int key) {
        env.manager.HandleKeyDown(key);
        env.manager.HandleKeyUp(key);
    }
    void ClearEntry(CCreateUserDialog* dialog) {
        // The length is read once, before the first key. "Settler" gets 8 backspaces for its 7
        // characters, so the last one meets an empty entry. Works only with a figure chosen and
        // the entry in focus.
        for (size_t i = dialog->GetEntry()->GetText().size() + 1; i > 0; --i)
            Key(Ruba::Widget::kKeyBackspace);
    }
    // Copies the names in the manager's own order, so comparing with a list checks the order and
    // the count as well as the names.
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (int i = 0; i < profiles.GetProfileCount(); ++i)
            names.push_back(profiles.GetProfileAt(i)->GetName());
        return names;
    }

    DialogEnvironment env;
    TallFont font;
    CUserManager profiles;
    // Null until SetUp has run. The fade test also uses the pointers to find a dialog's back image
    // among the recorded draw calls.
    Ruba::RubaImage* createBack = nullptr;
    Ruba::RubaImage* listBack = nullptr;
    Ruba::RubaImage* deleteBack = nullptr;
};

// --- Create profile.

TEST_F(ProfileDialogTest, CreateDialogOpensWithTheDefaultNameAndNothingToConfirmYet) {
    AddProfiles({u"Anna"});
    CCreateUserDialog* dialog = OpenCreate(false);
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"Settler");
    EXPECT_FALSE(dialog->IsFigureChosen());
    // "Settler" would be a valid name and is not taken; what still holds the button back is the
    // missing figure.
    EXPECT_TRUE(dialog->GetConfirmButton()->IsDisabled());
    EXPECT_EQ(dialog->GetEntry()->GetMaxChars(), 12);
    // Layout: the dialog at (282, 114) of 460 x 480.
    EXPECT_EQ(dialog->GetX(), 282);
    EXPECT_EQ(dialog->GetY(), 114);
    // The dialog's middle is 282 + 230 = 512; less half a button and one pixel more, the button
    // starts at 421.
    EXPECT_EQ(dialog->GetConfirmButton()->GetX(), 282 + 230 - 90 - 1);
    EXPECT_EQ(dialog->GetConfirmButton()->GetY(), 114 + 480 - 45);
    EXPECT_EQ(dialog->GetCloseButton()->GetX(), 282 + 460 - 40);
    EXPECT_EQ(dialog->GetCloseButton()->GetY(), 114);
    EXPECT_EQ(dialog->GetManButton()->GetX(), 282 + 230 - 120 - 20);
    EXPECT_EQ(dialog->GetWomanButton()->GetX(), 282 + 230 + 20);
    EXPECT_EQ(dialog->GetManButton()->GetY(), 114 + 90);
    // The entry stands centred on its text ("Settler": 7 x 6 pixels).
    EXPECT_EQ(dialog->GetEntry()->GetX(), 282 + 230 - 21);
    EXPECT_EQ(dialog->GetEntry()->GetY(), 114 + 325);
    // The width stays 270 although the position comes from the text: 512 - 21 = 491, and not 512 -
    // 135.
    EXPECT_EQ(dialog->GetEntry()->GetWidth(), 270);

    // Typing and keys do nothing before a figure is chosen; the name area is invisible.
    env.Step();
    Type(u"xyz");
    Key(Ruba::Widget::kKeyBackspace);
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"Settler");
    EXPECT_FLOAT_EQ(dialog->GetEntryFade(), 0.0f);
    screentest::RecordingGraphics graphics;
    dialog->Draw(graphics);
    EXPECT_EQ(dialog->GetEntry()->GetOpacity(), 0.0f);
}

TEST_F(ProfileDialogTest, CloseButtonOnlyWhenThePlayerMayLeaveWithoutAProfile) {
    struct Case {
        const char* what;
        bool haveProfile;
        bool placeholder;
        // Stands for two expectations: a button that is not shown must be disabled as well, not
        // just invisible.
        bool closeShown;
    };
    const Case cases[] = {
        {"a profile, new one", true, false, true},
        {"no profile at all", false, false, false},
        {"placeholder to name", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Profiles carry over from case to case, so Anna is added only when the list is empty. The
        // second case empties it, which makes the third add her again.
        if (c.haveProfile && profiles.GetProfileCount() == 0)
            AddProfiles({u"Anna"});
        // Deletes from the front until the count is 0; the loop relies on every deletion taking
        // one profile away.
        if (!c.haveProfile)
            while (profiles.GetProfileCount() > 0)
                profiles.DeleteProfile(profiles.GetProfileAt(0)->GetName());
        CCreateUserDialog* dialog = OpenCreate(c.placeholder);
        EXPECT_EQ(dialog->GetCloseButton()->IsVisible(), c.closeShown);
        EXPECT_EQ(dialog->GetCloseButton()->IsDisabled(), !c.closeShown);
        // The next case opens a dialog under the same id, so this one is taken out and an update
        // is run in between.
        env.host.RemoveDialog(kDialogCreateUser);
        env.Step();
    }
}

TEST_F(ProfileDialogTest, NameRulesOnceAFigureIsChosen) {
    AddProfiles({u"Anna"});
    CCreateUserDialog* dialog = OpenCreate(false);
    // The handler is called directly because the dialog has just opened, and its buttons take no
    // mouse input until the opening fade is over. The default name is valid, so choosing a figure
    // is enough to enable the confirm button.
    dialog->OnButtonPress(CCreateUserDialog::kWoman);
    EXPECT_TRUE(dialog->IsFigureChosen());
    EXPECT_FALSE(dialog->GetConfirmButton()->IsDisabled());
    // One update hands the keyboard focus to the entry; the backspaces that follow depend on it.
    env.Step();
    ClearEntry(dialog);
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"");
    EXPECT_TRUE(dialog->GetConfirmButton()->IsDisabled()) << "an empty name";

    // Any name that is not empty, blanks alone too.
    Type(u"  ");
    EXPECT_FALSE(dialog->GetConfirmButton()->IsDisabled()) << "only blanks";
    ClearEntry(dialog);

    // Colour tags and control characters never get in; without an allowed set (no game text
    // -2 here) every other character does.
    Type(u"^FF0000^B\t\x7f<ob>");
    // Of the 15 characters typed, the two carets, the tab and the delete character are dropped.
    // The 11 left stay below the limit of 12, so the filter alone explains the result. The digits
    // and letters of the tag remain, since they are ordinary characters.
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"FF0000B<ob>");
    EXPECT_FALSE(dialog->GetConfirmButton()->IsDisabled());
    ClearEntry(dialog);

    Type(u"Anna");
    EXPECT_TRUE(dialog->IsNameTaken());
    EXPECT_TRUE(dialog->GetConfirmButton()->IsDisabled());
    // Names are compared whole: "Annab" begins with a taken name and is still free.
    Type(u"b");
    EXPECT_FALSE(dialog->IsNameTaken());
    EXPECT_FALSE(dialog->GetConfirmButton()->IsDisabled());

    Type(u"abcdefghijklmnop");
    // "Annab" already holds 5 characters, so the first 7 of the 16 typed fit and the rest are
    // dropped.
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"Annababcdefg");
}

TEST_F(ProfileDialogTest, AllowedSetFromTheGameTexts) {
    // The set has to be in the texts before the dialog is opened, as the dialog reports it
    // straight away.
    env.services.texts[-2] = u"abc";
    CCreateUserDialog* dialog = OpenCreate(false);
    EXPECT_EQ(dialog->GetAllowedCharacters(), u"abc");
    dialog->OnButtonPress(CCreateUserDialog::kMan);
    env.Step();
    ClearEntry(dialog);
    Type(u"abdcA^");
    // 'd' is not in the set, 'A' is refused because case counts, and the caret is refused as well,
    // which leaves a, b and c in the order typed.
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"abc");
    // Characters outside the set are refused as they are typed; a name that got in otherwise
    // (the default name) is confirmed all the same.
    env.services.texts[150] = u"Abe";
    CCreateUserDialog* other = OpenCreate(false);
    other->OnButtonPress(CCreateUserDialog::kWoman);
    // 'A' and 'e' are outside the set "abc", yet the button is enabled: the set filters typing and
    // plays no part in confirming.
    EXPECT_FALSE(other->GetConfirmButton()->IsDisabled());
}

// The default name comes from the game texts: one holding a colour tag or a control character
// is not confirmed, where typing would never have let those in.
TEST_F(ProfileDialogTest, ADefaultNameWithCharactersThatNeverEnterANameIsNotConfirmed) {
    for (const std::u16string& name : {std::u16string(u"^FF0000^Red"), std::u16string(u"Tab\tName")}) {
        env.services.texts[150] = name;
        CCreateUserDialog* dialog = OpenCreate(false);
        dialog->OnButtonPress(CCreateUserDialog::kMan);
        // A figure is chosen, the name is not empty and there are no profiles it could clash with,
        // so the caret or the tab must be what keeps the button disabled.
        EXPECT_TRUE(dialog->GetConfirmButton()->IsDisabled());
        env.host.RemoveDialog(kDialogCreateUser);
        env.Step();
    }
}

TEST_F(ProfileDialogTest, ConfirmCreatesSelectsAndClosesOnce) {
    AddProfiles({u"Anna"});
    // Opened before the create dialog, so that a list is there to be refilled when the new profile
    // is confirmed.
    CUserManagerDialog* list = OpenList();
    CCreateUserDialog* dialog = OpenCreate(false);
    // Two choices in a row: the later one counts, so the "male" flag must read "yes" below.
    dialog->OnButtonPress(CCreateUserDialog::kWoman);
    dialog->OnButtonPress(CCreateUserDialog::kMan);
    env.Step();
    ClearEntry(dialog);
    Type(u"Bert");
    // Return confirms; pressed again and again through the closing fade it acts once.
    for (int i = 0; i < 45; ++i) {
        // The 45 rounds outlast the closing fade, so Return is also pressed after the create
        // dialog has gone and the list is the dialog left.
        Key(kReturn);
        env.Step();
    }
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna", u"Bert"}));
    EXPECT_EQ(profiles.GetActiveProfileName(), u"Bert");
    EXPECT_EQ(profiles.GetActiveProfile()->GetFlag("male"), "yes");
    EXPECT_EQ(profiles.GetActiveProfile()->GetFlag("hard_mode"), "yes");
    EXPECT_EQ(env.services.difficultyDialogs, 1);
    EXPECT_EQ(env.host.GetDialog(kDialogCreateUser), nullptr);
    // The open profile list was refilled with the new name selected.
    ASSERT_EQ(env.host.GetDialog(kDialogUserManager), list);
    EXPECT_EQ(list->GetList()->GetLines(), (std::vector<std::u16string>{u"Anna", u"Bert"}));
    EXPECT_EQ(list->GetList()->GetSelectedLine(), 1);
    const auto sounds = env.SoundNames();
    // Two clicks come from the figures and one from the confirmation. The other 44 presses of
    // Return add no sound.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/button_click"), 3);
}

TEST_F(ProfileDialogTest, ConfirmButtonAndFigureChoices) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        // Expected value of the profile's "male" flag. For a woman it is an empty string and not
        // "no".
        std::string male;
    };
    const Case cases[] = {
        {"man", {CCreateUserDialog::kMan}, "yes"},
        {"woman", {CCreateUserDialog::kWoman}, ""},
        {"man then woman", {CCreateUserDialog::kMan, CCreateUserDialog::kWoman}, ""},
        {"woman then man", {CCreateUserDialog::kWoman, CCreateUserDialog::kMan}, "yes"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCreateUserDialog* dialog = OpenCreate(false);
        for (int id : c.presses)
            dialog->OnButtonPress(id);
        env.Step();
        ClearEntry(dialog);
        // Gives Pa, Pb, Pc and Pd, one for each case, so that no name is already taken by an
        // earlier case.
        const std::u16string name = u"P" + std::u16string(1, static_cast<char16_t>(u'a' + number++));
        Type(name);
        dialog->OnButtonPress(CCreateUserDialog::kConfirm);
        // The second press arrives while the dialog is closing and must change nothing. The count
        // of 4 at the end would be higher if it had made a profile.
        dialog->OnButtonPress(CCreateUserDialog::kConfirm);
        EXPECT_TRUE(dialog->IsClosing());
        EXPECT_EQ(profiles.GetActiveProfileName(), name);
        EXPECT_EQ(profiles.GetActiveProfile()->GetFlag("male"), c.male);
        // Long enough for the whole closing fade, so the id is free before the next case opens its
        // dialog.
        env.Step(42);
        EXPECT_EQ(env.host.GetDialog(kDialogCreateUser), nullptr);
    }
    EXPECT_EQ(profiles.GetProfileCount(), 4);
}

TEST_F(ProfileDialogTest, PlaceholderModeNamesThePlaceholder) {
    env.services.texts[150] = u"Settler";
    profiles.CreatePlaceholderProfile();
    // The flag marks the active profile as the placeholder. Naming it turns the value to "no",
    // which is checked at the end.
    ASSERT_EQ(profiles.GetActiveProfile()->GetFlag("tech_user"), "yes");
    CCreateUserDialog* dialog = OpenCreate(true);
    // The placeholder's own name does not count as taken.
    dialog->OnButtonPress(CCreateUserDialog::kMan);
    EXPECT_FALSE(dialog->IsNameTaken());
    EXPECT_FALSE(dialog->GetConfirmButton()->IsDisabled());
    env.Step();
    ClearEntry(dialog);
    Type(u"Cleo");
    Key(kReturn);
    // One name is left: the placeholder itself was renamed, with no second profile created beside
    // it.
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Cleo"});
    EXPECT_EQ(profiles.GetActiveProfile()->GetFlag("tech_user"), "no");
    EXPECT_EQ(profiles.GetActiveProfile()->GetFlag("male"), "yes");
}

TEST_F(ProfileDialogTest, CloseLeavesProfilesAsTheyWere) {
    AddProfiles({u"Anna"});
    CCreateUserDialog* dialog = OpenCreate(false);
    dialog->OnButtonPress(CCreateUserDialog::kClose);
    env.Step(42);
    EXPECT_EQ(env.host.GetDialog(kDialogCreateUser), nullptr);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Anna"});
    // AddProfiles set the counter to 0, so this shows that closing asks for no difficulty dialog.
    EXPECT_EQ(env.services.difficultyDialogs, 0);
}

TEST_F(ProfileDialogTest, NameAreaFadesInOverASecondAfterTheFigure) {
    CCreateUserDialog* dialog = OpenCreate(false);
    // Half a second without a figure leaves the fade at 0; its time starts with the choice and not
    // with the opening.
    env.Step(50);
    EXPECT_FLOAT_EQ(dialog->GetEntryFade(), 0.0f);
    dialog->OnButtonPress(CCreateUserDialog::kWoman);
    env.Step(50);
    // 50 updates of 0.01 s are half of the one second the fade takes.
    EXPECT_NEAR(dialog->GetEntryFade(), 0.5f, 1e-5f);
    // The float sum of the update step is a crumb short of 1 after 100 updates and held at 1
    // in the 101st.
    env.Step(50);
    EXPECT_LT(dialog->GetEntryFade(), 1.0f);
    env.Step(1);
    // Compared exactly, since the value is held at 1 and no longer a float sum; ten more updates
    // must not carry it past.
    EXPECT_EQ(dialog->GetEntryFade(), 1.0f);
    env.Step(10);
    EXPECT_EQ(dialog->GetEntryFade(), 1.0f);
    screentest::RecordingGraphics graphics;
    dialog->Draw(graphics);
    EXPECT_FLOAT_EQ(dialog->GetEntry()->GetOpacity(), 1.0f);
    // The entry keeps the keyboard focus whatever took it.
    env.manager.SetFocus(dialog);
    env.Step();
    EXPECT_TRUE(dialog->GetEntry()->HasFocus());
}

// What the panel shows: the title and the figures from the start; the name area (its
// explanation among it) only once a figure is chosen, with nothing in its place before. A name
// is cut at twelve characters by the entry, and the explanation stays as it was.
TEST_F(ProfileDialogTest, TheNameAreaShowsOnlyOnceAFigureIsChosenAndALongNameIsCutSilently) {
    CCreateUserDialog* dialog = OpenCreate(false);
    // The opacity of every text drawn, by its words (0 when drawn fully transparent, as the
    // explanation's measuring pass draws it).
    auto drawn = [&] {
        screentest::RecordingGraphics graphics;
        dialog->Draw(graphics);
        std::map<std::u16string, int> alphas;
        // A text can be drawn more than once in a frame, so the highest alpha wins: the
        // explanation measured at 0 and then drawn at 255 counts as 255. The map starts a new text
        // at 0.
        for (const screentest::DrawCall& call : graphics.Of(screentest::DrawCall::kText))
            alphas[call.text] = std::max(alphas[call.text], call.color.alpha);
        return alphas;
    };
    auto visibleTexts = [&] {
        std::vector<std::u16string> shown;
        // The map is ordered by text, so the result is alphabetical and not in drawing order. The
        // name in the entry is not part of it, because the dialog's own Draw does not draw the
        // entry.
        for (const auto& [text, alpha] : drawn())
            if (alpha > 0)
                shown.push_back(text);
        return shown;
    };
    // 60 updates bring the opening fade to its end, so a missing text is missing for want of a
    // figure and not because the dialog is still clear.
    env.Step(60);
    EXPECT_EQ(visibleTexts(), std::vector<std::u16string>{u"New player"}) << "the title alone";
    EXPECT_EQ(dialog->GetEntry()->GetOpacity(), 0.0f);

    dialog->OnButtonPress(CCreateUserDialog::kMan);
    // The name area needs 101 updates to reach full strength, so after 110 the explanation is
    // drawn at 255.
    env.Step(110);
    EXPECT_EQ(visibleTexts(), (std::vector<std::u16string>{u"New player", u"Type a name"}));
    EXPECT_EQ(drawn()[u"Type a name"], 255);

    ClearEntry(dialog);
    // "Bartholomew" has 11 characters; the '1' is the twelfth and the '2' is dropped.
    Type(u"Bartholomew12");
    EXPECT_EQ(dialog->GetEntry()->GetText(), u"Bartholomew1");
    EXPECT_EQ(visibleTexts(), (std::vector<std::u16string>{u"New player", u"Type a name"})) << "no message";
    EXPECT_EQ(dialog->GetExplanationText(), 151);
    EXPECT_FALSE(dialog->GetConfirmButton()->IsDisabled()) << "the name as cut can be used";
}

// --- Delete profile.

TEST_F(ProfileDialogTest, DeleteYesDeletesAndRefillsTheList) {
    AddProfiles({u"Anna", u"Bert", u"Cleo"});
    profiles.SelectProfile(u"Bert");
    CUserManagerDialog* list = OpenList();
    CDeleteUserDialog* dialog = OpenDelete(u"Bert");
    EXPECT_EQ(dialog->GetYesButton()->GetY(), dialog->GetY() + 124);
    // The yes button starts at 124 and is 44 high, so a gap of 10 pixels is left before this one
    // at 178.
    EXPECT_EQ(dialog->GetNoButton()->GetY(), dialog->GetY() + 178);
    EXPECT_EQ(dialog->GetYesButton()->GetX(), dialog->GetX() + 190 - 80);
    dialog->OnButtonRelease(CDeleteUserDialog::kYes);
    // A second release while the dialog closes must not delete again; two of the three profiles
    // have to remain.
    dialog->OnButtonRelease(CDeleteUserDialog::kYes);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna", u"Cleo"}));
    EXPECT_EQ(profiles.GetActiveProfileName(), u"Cleo");
    EXPECT_EQ(list->GetList()->GetLines(), (std::vector<std::u16string>{u"Anna", u"Cleo"}));
    EXPECT_EQ(list->GetList()->GetSelectedLine(), 1);
    // The create dialog is asked for when the last profile goes, and here two are left.
    EXPECT_TRUE(env.services.createUserDialogs.empty());
    env.Step(42);
    EXPECT_EQ(env.host.GetDialog(kDialogDeleteUser), nullptr);
    EXPECT_EQ(env.host.GetDialog(kDialogUserManager), list);
}

TEST_F(ProfileDialogTest, DeleteNoKeepsAndDeletingTheLastOpensCreate) {
    AddProfiles({u"Anna"});
    CDeleteUserDialog* dialog = OpenDelete(u"Anna");
    dialog->OnButtonRelease(CDeleteUserDialog::kNo);
    env.Step(42);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Anna"});
    EXPECT_EQ(env.host.GetDialog(kDialogDeleteUser), nullptr);

    dialog = OpenDelete(u"Anna");
    dialog->OnButtonRelease(CDeleteUserDialog::kYes);
    EXPECT_TRUE(Names().empty());
    // The braces make a vector with one element of value 0, so exactly one create dialog was asked
    // for. Deleting requests it at once, without waiting for the fade.
    EXPECT_EQ(env.services.createUserDialogs, std::vector<int>{0});
}

// Both dialogs take the alpha and the mouse input of their fade time before the update steps
// it: drawn after the first update the back image is clear, after the second at 6 of 255
// (0.01 / 0.4), after the 41st at 254 (the time is 40 steps, a crumb below 0.4) and in full
// from the 42nd, which gives the buttons their input back. The closing fade starts at 255 and
// the dialog goes in its 41st update.
TEST_F(ProfileDialogTest, CreateAndDeleteDrawTheirFadeBeforeItsStep) {
    AddProfiles({u"Anna"});
    // What differs between the two dialogs, so that the same steps can be run on both: how to open
    // it, which back image to look for and which button leaves it.
    struct Dialog {
        const char* name;
        int id;
        Ruba::RubaImage* back;
        std::function<Ruba::CFadingDialog*()> open;
        std::function<Ruba::CMyButton*(Ruba::CFadingDialog*)> exit; // closes without a change
    };
    const Dialog dialogs[] = {
        {"create", kDialogCreateUser, createBack, [&] { return OpenCreate(false); },
         [](Ruba::CFadingDialog* d) { return static_cast<CCreateUserDialog*>(d)->GetCloseButton(); }},
        {"delete", kDialogDeleteUser, deleteBack, [&] { return OpenDelete(u"Anna"); },
         [](Ruba::CFadingDialog* d) { return static_cast<CDeleteUserDialog*>(d)->GetNoButton(); }},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        Ruba::CFadingDialog* dialog = d.open();
        Ruba::CMyButton* exit = d.exit(dialog);
        // An update, then a frame as the application draws one (its fractional update marks
        // the dialogs for drawing).
        const auto step = [&] {
            // The update comes before the drawing, so the number of a step is the number of
            // updates the drawn frame has seen. The result is the alpha of the dialog's back
            // image, or -1 once it is no longer drawn.
            env.Step(1);
            env.manager.UpdateFrameF(1.0f);
            screentest::RecordingGraphics graphics;
            env.manager.DrawScreen(graphics);
            for (const auto& call : graphics.Of(screentest::DrawCall::kImage))
                if (call.image == d.back)
                    return call.color.alpha;
            return -1; // not drawn
        };
        // Goes through the mouse, 5 pixels inside the button's corner, because the test is about
        // whether the buttons take mouse input. Calling the handler would skip that.
        const auto click = [&] { env.Click(exit->GetX() + 5, exit->GetY() + 5); };
        std::map<int, int> drawn;
        for (int update = 1; update <= 41; ++update)
            drawn[update] = step();
        EXPECT_EQ(drawn[1], 0);
        // 0.01 / 0.4 x 255 = 6.375, cut to 6.
        EXPECT_EQ(drawn[2], 6);
        EXPECT_EQ(drawn[41], 254);
        EXPECT_FALSE(exit->IsMouseVisible());
        // Comes one update too early: the fade looks finished at 254, but the button must still
        // ignore the mouse.
        click();
        EXPECT_FALSE(dialog->IsClosing());
        EXPECT_EQ(step(), 255);
        EXPECT_TRUE(exit->IsMouseVisible());
        click();
        EXPECT_TRUE(dialog->IsClosing());
        EXPECT_EQ(step(), 255);
        // One step of the closing fade is gone: 0.39 / 0.4 x 255 = 248.6, cut to 248.
        EXPECT_EQ(step(), 248);
        int last = 0;
        // Starts at 3 because the two steps above were the first two of the closing fade. The 40th
        // frame has one step of 0.01 s left and so shows 6 again.
        for (int update = 3; update <= 40; ++update)
            last = step();
        EXPECT_EQ(last, 6);
        EXPECT_EQ(env.host.GetDialog(d.id), dialog);
        EXPECT_EQ(step(), -1);
        EXPECT_EQ(env.host.GetDialog(d.id), nullptr);
        // An extra update after the dialog has gone, before the next one is opened.
        env.Step(1);
    }
}

// --- Profile list.

TEST_F(ProfileDialogTest, ListIsSortedWithTheActiveProfileSelectedAndInView) {
    struct Case {
        const char16_t* active;
        int line;
        // Expected scroll position in lines, not pixels: 1 means that the first name is out of
        // view.
        double scroll;
    };
    AddProfiles({u"Judy", u"Cleo", u"Hugo", u"Anna", u"Eric", u"Gina", u"Bert", u"Dora", u"Fred", u"Ivan"});
    for (const Case& c :
         {Case{u"Anna", 0, 0}, Case{u"Eric", 4, 0}, Case{u"Fred", 5, 1}, Case{u"Judy", 9, 5}}) {
        profiles.SelectProfile(c.active);
        CUserManagerDialog* dialog = OpenList();
        const auto& lines = dialog->GetList()->GetLines();
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
        EXPECT_EQ(dialog->GetList()->GetSelectedLine(), c.line);
        EXPECT_DOUBLE_EQ(dialog->GetScrollbar()->GetValue(), c.scroll);
        EXPECT_DOUBLE_EQ(dialog->GetList()->GetScrollPosition(), c.scroll);
        env.host.RemoveDialog(kDialogUserManager);
        env.Step();
    }
}

TEST_F(ProfileDialogTest, ListLayoutAndLooks) {
    AddProfiles({u"Anna"});
    CUserManagerDialog* dialog = OpenList();
    const int x = dialog->GetX(), y = dialog->GetY();
    // The three buttons are 55 pixels apart and 44 high, which leaves 11 between them.
    EXPECT_EQ(dialog->GetTakeButton()->GetY(), y + 279);
    EXPECT_EQ(dialog->GetNewButton()->GetY(), y + 334);
    EXPECT_EQ(dialog->GetDeleteButton()->GetY(), y + 389);
    EXPECT_EQ(dialog->GetTakeButton()->GetX(), x + 160 - 80);
    const Ruba::CMyListWidget* list = dialog->GetList();
    EXPECT_EQ(list->GetX(), x + 27);
    EXPECT_EQ(list->GetY(), y + 56);
    EXPECT_EQ(list->GetWidth(), 227);
    EXPECT_EQ(list->GetHeight(), 204);
    EXPECT_FALSE(list->drawOutline);
    EXPECT_EQ(list->justification, 1);
    EXPECT_NE(list->selectionImage, nullptr);
    // The list ends at 27 + 227 = 254 and the bar starts at 320 - 52 = 268, so they are 14 pixels
    // apart.
    EXPECT_EQ(dialog->GetScrollbar()->GetX(), x + 320 - 52);
    EXPECT_EQ(dialog->GetScrollbar()->GetY(), y + 55);
    EXPECT_EQ(dialog->GetScrollbar()->GetWidth(), 20);
    EXPECT_EQ(dialog->GetScrollbar()->GetHeight(), 210);
    // Everything fits: the bar is disabled and its thumb at the top.
    EXPECT_TRUE(dialog->GetScrollbar()->IsDisabled());
}

TEST_F(ProfileDialogTest, ListChoices) {
    AddProfiles({u"Anna", u"Bert"});
    CUserManagerDialog* dialog = OpenList();
    // Lets the opening fade finish, so that the dialog is fully open when its handlers are called.
    env.Step(41);

    // A double click's second click changes nothing; a single click selects.
    dialog->OnListClick(CUserManagerDialog::kListId, 1, 2);
    EXPECT_EQ(dialog->GetList()->GetSelectedLine(), 0);
    dialog->OnListClick(CUserManagerDialog::kListId, 1, 1);
    EXPECT_EQ(dialog->GetList()->GetSelectedLine(), 1);

    // Asks for the delete dialog with the name of the selected line and stays open itself; the
    // profile is still there for the take button below.
    dialog->OnButtonRelease(CUserManagerDialog::kDelete);
    EXPECT_EQ(env.services.deleteUserDialogs, std::vector<std::u16string>{u"Bert"});
    EXPECT_FALSE(dialog->IsClosing());

    dialog->OnButtonRelease(CUserManagerDialog::kTake);
    EXPECT_EQ(profiles.GetActiveProfileName(), u"Bert");
    EXPECT_TRUE(dialog->IsClosing());
    env.Step(42);
    EXPECT_EQ(env.host.GetDialog(kDialogUserManager), nullptr);
    EXPECT_TRUE(env.services.createUserDialogs.empty());
}

TEST_F(ProfileDialogTest, ListWithoutSelectionAndNewAfterClose) {
    CUserManagerDialog* dialog = OpenList();
    env.Step(41);
    // Without profiles no line is selected, and -1 must not be used as an index: delete then asks
    // for nothing.
    EXPECT_EQ(dialog->GetList()->GetSelectedLine(), -1);
    dialog->OnButtonRelease(CUserManagerDialog::kDelete);
    EXPECT_TRUE(env.services.deleteUserDialogs.empty());
    EXPECT_FALSE(dialog->IsClosing());

    dialog->OnButtonRelease(CUserManagerDialog::kNew);
    // Pressed twice, but the request is a flag that is acted on once when the dialog has closed,
    // so one create dialog follows.
    dialog->OnButtonRelease(CUserManagerDialog::kNew);
    EXPECT_TRUE(dialog->IsCreateAfterClose());
    // The closing fade's time passes 0.4 s in its 41st update.
    env.Step(40);
    EXPECT_TRUE(env.services.createUserDialogs.empty()) << "only once closed";
    env.Step(1);
    EXPECT_EQ(env.services.createUserDialogs, std::vector<int>{0});
    EXPECT_EQ(env.host.GetDialog(kDialogUserManager), nullptr);
}

TEST_F(ProfileDialogTest, ListFadesAwayUnderAnotherDialogAndReturns) {
    AddProfiles({u"Anna"});
    CUserManagerDialog* dialog = OpenList();
    // The opening fade's 41 updates, then the first of the list's own steps.
    env.Step(42);
    EXPECT_FLOAT_EQ(dialog->GetAlpha(), 1.0f);
    OpenDelete(u"Anna");
    // The fade moves by 0.02 an update, so 25 updates reach the middle. The list, the scrollbar
    // and the buttons hold their own alpha, and each has to follow the dialog's.
    env.Step(25);
    EXPECT_NEAR(dialog->GetAlpha(), 0.5f, 1e-4);
    EXPECT_NEAR(dialog->GetList()->colorAlpha, 0.5f, 1e-4);
    EXPECT_NEAR(dialog->GetScrollbar()->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(dialog->GetTakeButton()->GetAlpha(), 0.5f, 1e-4);
    // 30 more updates would bring the value to -0.1; it is held at 0.
    env.Step(30);
    EXPECT_FLOAT_EQ(dialog->GetAlpha(), 0.0f);
    env.host.RemoveDialog(kDialogDeleteUser);
    // The way back takes 50 updates of 0.02, with one more to spare.
    env.Step(51);
    EXPECT_FLOAT_EQ(dialog->GetAlpha(), 1.0f);
}

} // namespace
