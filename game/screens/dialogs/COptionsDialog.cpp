/*
 * Lets the player change volumes, screen mode, cursor and difficulty, and leave for another board.
 * Settings take effect at once in the slider, check box and difficulty handlers. The leaving
 * buttons instead set a flag and start the closing fade, and Update acts on that flag once the
 * fade has ended. The constructor's two arguments choose among three sets of buttons, and Resize
 * has matching positions for each. ApplyFade ties mouse input to the fade and is called from the
 * constructor, Update and Draw.
 */
#include "game/screens/dialogs/COptionsDialog.h"

#include <algorithm>

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CBoardUnderDialog.h"

namespace Ruba {

namespace {
constexpr const char* kOkImage = "images/options_dialog/button_ok";
constexpr const char* kOkOver = "images/options_dialog/button_ok_over";
constexpr const char* kOkDown = "images/options_dialog/button_ok_down";
constexpr const char* kOkDisabled = "images/options_dialog/button_ok_disabled";
constexpr const char* kDifficulty = "images/options_dialog/button_select_difficulty_small";
constexpr const char* kDifficultyDown = "images/options_dialog/button_select_difficulty_small_down";
constexpr const char* kSliderTrack = "images/options_dialog/slider";
constexpr const char* kSoundThumb = "images/options_dialog/sound_tick";
constexpr const char* kMusicThumb = "images/options_dialog/music_tick";
constexpr const char* kBoxOff = "images/options_dialog/checkbox_off";
constexpr const char* kBoxOn = "images/options_dialog/checkbox_on";

int ImageHeight(RubaImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}
} // namespace

COptionsDialog::COptionsDialog(RubaImage* backImage, bool fromTown, bool townChoice)
    : CFadingDialog(backImage, kDialogOptions), mFromTown(fromTown), mTownChoice(townChoice) {
    mClose = MakeButton(kClose, kOkImage, kOkOver, kOkDown, "", 11);
    // Credits exist only when opened from the town, restart and town buttons only otherwise. Code
    // that uses these pointers has to allow for null, as SetMouseInput and the place step in
    // Resize do.
    if (fromTown) {
        mCredits = MakeButton(kCredits, kOkImage, kOkOver, kOkDown, "", 620);
    } else {
        mRestart = MakeButton(kRestart, kOkImage, kOkOver, kOkDown, "", 10);
        mTown = MakeButton(kTown, kOkImage, kOkOver, kOkDown, kOkDisabled, 12);
        mTown->SetLabelOffset(0.0f, -2.0f);
        // Without the town choice the button is still made and placed, only hidden, and the
        // content keeps its unshifted position.
        if (townChoice)
            mContentOffset = 5;
        else
            mTown->SetVisible(false);
    }

    RubaAppBase* app = gAppBase;
    RubaImage* track = LoadImage(kSliderTrack);
    mSoundSlider = Own(std::make_unique<Slider>(track, LoadImage(kSoundThumb), kSoundSlider, this));
    // The application counts volume from 0 to 100 and the slider from 0 to 1, so 70 becomes 0.7.
    // Without an application the slider starts at 0.
    mSoundSlider->SetValue(app != nullptr ? app->GetSfxVolume() / 100.0 : 0.0);
    mMusicSlider = Own(std::make_unique<Slider>(track, LoadImage(kMusicThumb), kMusicSlider, this));
    mMusicSlider->SetValue(app != nullptr ? app->GetMusicVolume() / 100.0 : 0.0);

    RubaImage* off = LoadImage(kBoxOff);
    RubaImage* on = LoadImage(kBoxOn);
    mFullScreenBox = Own(std::make_unique<Checkbox>(off, on, kFullScreenBox, this));
    mFullScreenBox->SetChecked(app != nullptr && !app->IsWindowed(), false);
    mFullScreenBox->SetHandCursorOnHover(false);
    if (FullScreenForced())
        mFullScreenBox->SetMouseVisible(false);
    mCursorBox = Own(std::make_unique<Checkbox>(off, on, kCursorBox, this));
    mCursorBox->SetChecked(app != nullptr && app->AreCustomCursorsEnabled(), false);
    mCursorBox->SetHandCursorOnHover(false);

    // The pressed picture is passed as the disabled one: the difficulty in force is the disabled
    // button, so it looks pushed in and cannot be chosen again.
    mHard = MakeButton(kHard, kDifficulty, "", kDifficulty, kDifficultyDown, 603);
    mNormal = MakeButton(kNormal, kDifficulty, "", kDifficulty, kDifficultyDown, 602);
    for (CMyButton* button : {mHard, mNormal}) {
        button->SetLabelJustification(-1);
        button->SetLabelOffset(48.0f, 0.0f);
    }
    if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile()) {
        // Any value other than "yes", a flag never set included, counts as normal. Without an
        // active profile both buttons stay enabled.
        if (profile->GetFlag("hard_mode") == "yes")
            mHard->SetDisabled(true);
        else
            mNormal->SetDisabled(true);
    }
    // The fade time is 0 here, so the widgets listed in ApplyFade take no mouse input before the
    // first update.
    ApplyFade();
}

COptionsDialog::~COptionsDialog() {
    // The handlers only apply changes; the settings are written once, when the dialog is deleted,
    // whichever way it was closed.
    if (gAppBase != nullptr)
        gAppBase->WriteSettings();
}

bool COptionsDialog::FullScreenForced() const {
    return gAppBase != nullptr && gAppBase->IsForcedFullScreen();
}

// Gives null for an unknown id and also for a button this kind of dialog does not have, so callers
// must test the result.
CMyButton* COptionsDialog::GetButton(int id) const {
    switch (id) {
    case kClose:
        return mClose;
    case kRestart:
        return mRestart;
    case kTown:
        return mTown;
    case kHard:
        return mHard;
    case kNormal:
        return mNormal;
    case kCredits:
        return mCredits;
    default:
        return nullptr;
    }
}

void COptionsDialog::Resize(int x, int y, int width, int height) {
    CFadingDialog::Resize(x, y, width, height);
    const int o = mContentOffset;
    // Three layouts: a level with the town choice, a level without it, and the town. The last two
    // share all positions here except that of the normal button, at 190 and 185 above the bottom
    // edge.
    const bool level = !mFromTown && mTownChoice;
    const bool tutorial = !mFromTown && !mTownChoice;
    const int sliderX = level ? x + 67 : x + 59;
    // The offset o is 5 only in the level layout, so the music slider is at y + 123 there and at y
    // + 122 in the others.
    const int musicY = level ? y + o + 118 : y + o + 122;
    const int soundY = level ? y + o + 182 : y + o + 186;
    const int boxX = level ? x + 250 : x + 245;
    const int fullY = level ? y + o + 218 : y + o + 221;
    const int cursorY = level ? y + o + 259 : y + o + 262;
    const int trackHeight = ImageHeight(LoadImage(kSliderTrack));
    // The width is fixed and only the height comes from the track picture; without that picture
    // the height is 0.
    mMusicSlider->Resize(sliderX, musicY, kSliderWidth, trackHeight);
    mSoundSlider->Resize(sliderX, soundY, kSliderWidth, trackHeight);
    RubaImage* box = LoadImage(kBoxOff);
    PlaceAtImageSize(mFullScreenBox, box, boxX, fullY);
    PlaceAtImageSize(mCursorBox, box, boxX, cursorY);

    // Centres a button in the dialog and then moves it sideways by dx; buttons that were not made
    // are skipped.
    auto place = [&](CMyButton* button, int dx, int buttonY) {
        if (button != nullptr)
            PlaceAtImageSize(button, button->GetNormalImage(), CentredX(button->GetNormalImage()) + dx,
                             buttonY);
    };
    const int shift = level ? -4 : 0;
    place(mClose, shift, level ? y + height - 69 : y + height - 70);
    place(mHard, 0, level ? y + height - 285 : y + height - 245);
    place(mNormal, 0, level ? y + height - 230 : tutorial ? y + height - 190 : y + height - 185);
    place(mCredits, 0, y + height - 125);
    place(mRestart, shift, level ? y + 458 : y + 457);
    place(mTown, -4, y + 507);
}

float COptionsDialog::ApplyFade() {
    const bool input = !IsFading();
    SetMouseInput({mSoundSlider, mMusicSlider, mCursorBox, mClose, mRestart, mTown, mCredits}, input);
    // Kept out of the list above because a forced full screen must keep this box off even when the
    // dialog is fully shown.
    mFullScreenBox->SetMouseVisible(input && !FullScreenForced());
    return GetFadeAlpha();
}

void COptionsDialog::Update() {
    CFadingDialog::Update();
    Invalidate();
    if (!CScreenInfo::Get().IsActive())
        return;
    if (IsFadeTimeRunning()) {
        // The mouse input follows the fade here as well as in the draw, so that a run that
        // draws no frames takes the same clicks.
        const bool ended = StepFade();
        ApplyFade();
        if (!ended)
            return;
        CBoardUnderDialog* board = GetBoardUnderDialog();
        // Done for each way of closing, the plain one included, and before any other board is
        // requested.
        if (board != nullptr)
            board->RefreshProfileSettings();
        RemoveSelf();
        // The dialog is already gone at this point; without a board to ask, a chosen restart, town
        // or credits has no effect.
        if (board == nullptr)
            return;
        // At most one flag is set, since OnButtonPress ignores presses once closing has begun. The
        // plain close sets none, so the dialog goes and the current board stays.
        if (mRestartChosen) {
            board->RequestBoard(board->GetBoardFile(), 0.0f);
        } else if (mTownChosen) {
            gReturnToTownFlag = true;
            board->RequestBoard(kTownFile, 0.0f);
        } else if (mCreditsChosen) {
            board->RequestBoard(kCreditsBoard, 0.0f);
        }
        return;
    }
    // Fully shown: the box follows a change of the screen mode made elsewhere.
    if (gAppBase != nullptr) {
        const bool fullScreen = !gAppBase->IsWindowed();
        // Compared first, so the box is touched only when the screen mode really differs from what
        // it shows.
        if (mFullScreenBox->IsChecked() != fullScreen)
            mFullScreenBox->SetChecked(fullScreen, false);
    }
}

void COptionsDialog::Draw(Graphics& graphics) {
    const float alpha = ApplyFade();
    // The three widget classes have different setters for their opacity, hence the casts; a widget
    // of another class would need its own branch to fade with the dialog.
    for (auto& widget : GetOwnedWidgets()) {
        if (auto* button = dynamic_cast<CMyButton*>(widget.get()))
            button->SetAlpha(alpha);
        else if (auto* slider = dynamic_cast<Slider*>(widget.get()))
            slider->SetOpacity(alpha);
        else if (auto* box = dynamic_cast<Checkbox*>(widget.get()))
            box->SetOpacity(alpha);
    }
    const int alphaByte = static_cast<int>(alpha * 255.0f);
    const Color white(255, 255, 255, alphaByte);

    graphics.SetLinearFilter(false);
    graphics.SetColorizeImages(true);
    graphics.SetColor(white);
    if (RubaImage* back = GetBackImage())
        graphics.DrawImageAt(back, 0, 0);
    graphics.SetColorizeImages(false);
    graphics.SetColor(white);

    const int o = mContentOffset;
    // Drawing is relative to the dialog's corner, unlike the screen coordinates in Resize, so mX
    // is not added. In a dialog 400 wide, a text 101 wide starts at 200 - 50 = 150.
    auto centred = [&](ImageFont* font, int textId, int y) {
        const std::u16string text = GetText(textId);
        font->DrawStringAt(graphics, mWidth / 2 - font->StringWidth(text) / 2, y, text, -10.0f);
    };
    if (ImageFont* title = GetFont(CFontSource::kMainMenuFont))
        centred(title, 9, o + 54);
    ImageFont* font = GetFont(CFontSource::kSimpleFont);
    // The back image and the title are drawn by now; without the simple font only the captions
    // below are left out.
    if (font == nullptr)
        return;
    centred(font, 13, o + 109);
    centred(font, 14, o + 170);
    // Greys the label of the full-screen box while the box cannot be used; white is set again
    // before the next label.
    if (FullScreenForced())
        graphics.SetColor(Color(155, 155, 155, alphaByte));
    font->DrawStringAt(graphics, 50, o + 256, GetText(15), -10.0f);
    graphics.SetColor(white);
    font->DrawStringAt(graphics, 50, o + 297, GetText(16), -10.0f);
}

void COptionsDialog::OnButtonPress(int id) {
    // Keeps a press during the closing fade from playing the click sound, setting a second flag or
    // changing the difficulty.
    if (IsClosing())
        return;
    PlaySound(kClickSound);
    switch (id) {
    case kClose:
        BeginClosing();
        break;
    case kRestart:
        mRestartChosen = true;
        BeginClosing();
        break;
    case kTown:
        mTownChosen = true;
        BeginClosing();
        break;
    case kCredits:
        mCreditsChosen = true;
        BeginClosing();
        break;
    case kHard:
        ChooseDifficulty(true);
        break;
    case kNormal:
        ChooseDifficulty(false);
        break;
    default:
        break;
    }
}

// Leaves exactly one of the two buttons enabled: choosing hard disables the hard button and frees
// the normal one. The stored "yes" is what the constructor compares with when the dialog is next
// opened. Without an active profile the buttons still switch, but nothing is stored.
void COptionsDialog::ChooseDifficulty(bool hard) {
    mHard->SetDisabled(hard);
    mNormal->SetDisabled(!hard);
    if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile())
        profile->SetFlag("hard_mode", hard ? "yes" : "no", true);
}

// Choices act on the press here, so the release has nothing left to do.
void COptionsDialog::OnButtonRelease(int) {}

void COptionsDialog::OnSliderChanged(int id, double value) {
    if (gAppBase == nullptr)
        return;
    // The cast drops the fraction: a slider value of 0.756 sets volume 75.
    const int volume = static_cast<int>(value * 100.0);
    if (id == kMusicSlider)
        gAppBase->SetMusicVolume(volume);
    else if (id == kSoundSlider)
        gAppBase->SetSfxVolume(volume);
}

void COptionsDialog::OnCheckboxChanged(int id, bool checked) {
    if (gAppBase == nullptr)
        return;
    // The box says full screen while the call takes the opposite, so the value is inverted.
    if (id == kFullScreenBox)
        gAppBase->SetScreenMode(!checked);
    else if (id == kCursorBox)
        gAppBase->EnableCustomCursors(checked);
}

// Turns false as soon as a closing choice is made, although the dialog is still on screen for the
// length of the fade.
bool COptionsDialog::IsStillOpen() {
    return !IsClosing();
}

} // namespace Ruba
