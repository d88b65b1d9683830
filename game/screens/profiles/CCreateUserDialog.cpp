/*
 * Runs the profile name dialog around two gates: mFigureChosen, which opens the entry to keys and
 * text, and the confirm button's disabled state, which tells whether the current name may be
 * accepted. The entry asks through the AllowEdit methods, and a text that passes goes to
 * UpdateConfirm, which sets both mNameTaken and the button. Return and button clicks meet in
 * OnButtonPress, and Confirm starts the closing fade before it writes to the profiles. Update
 * steps the fades and stores mAlpha, which Draw then reads.
 */
#include "game/screens/profiles/CCreateUserDialog.h"

#include <algorithm>
#include <memory>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/ColorTaggedText.h"
#include "game/screens/profiles/CUserManagerDialog.h"
#include "game/screens/profiles/ProfileNameRules.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/screens/widgets/CMyEditWidget.h"

namespace Ruba {

namespace {

constexpr int kDefaultNameText = 150;
constexpr int kExplanationText = 151;
constexpr int kNameTakenText = 152;
constexpr int kTitleText = 161;
constexpr int kConfirmLabelText = 2;
constexpr int kAllowedCharactersText = -2;

// The clamp keeps an alpha outside 0..1 within a byte, and the cast drops the fraction: 0.5 gives
// 127.5 and so 127.
int AlphaByte(float alpha) {
    return static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

} // namespace

CCreateUserDialog::CCreateUserDialog(RubaImage* backImage, bool placeholderMode, CUserManager* profiles)
    : CFadingDialog(backImage, kDialogCreateUser), mProfiles(profiles), mPlaceholderMode(placeholderMode) {
    mConfirm = MakeButton(kConfirm, "images/select_persons/button_back",
                          "images/select_persons/button_back_over", "images/select_persons/button_back_down",
                          "images/select_persons/button_back_disabled", kConfirmLabelText);
    mClose = MakeButton(kClose, "images/select_persons/close_btn", "images/select_persons/close_btn_over",
                        "images/select_persons/close_btn_down", "", -1);
    // The disabled image of a figure button is its down image, so the chosen figure, which
    // ChooseFigure disables, stays drawn as pressed.
    mMan = MakeButton(kMan, "images/select_persons/icon_man", "images/select_persons/icon_man",
                      "images/select_persons/icon_man_down", "images/select_persons/icon_man_down", -1);
    mWoman = MakeButton(kWoman, "images/select_persons/icon_woman", "images/select_persons/icon_woman",
                        "images/select_persons/icon_woman_down", "images/select_persons/icon_woman_down", -1);
    mEntryBack = LoadImage("images/select_persons/edit_back");

    if (mProfiles == nullptr || mProfiles->GetProfileCount() == 0 || mPlaceholderMode) {
        // The player has to make (or name) a profile.
        mClose->SetDisabled(true);
        mClose->SetVisible(false);
    }

    mEntry = Own(std::make_unique<CMyEditWidget>(kEntryId, this));
    mEntry->SetImageFont(GetFont(CFontSource::kSimpleFont));
    mEntry->SetMaxChars(kMaxNameLength);
    mEntry->SetColor(2, Color(255, 255, 255, 255));
    // The default name is cut here to the same 12 characters that the entry is limited to.
    std::u16string name = GetText(kDefaultNameText);
    if (name.size() > static_cast<size_t>(kMaxNameLength))
        name.resize(static_cast<size_t>(kMaxNameLength));
    mEntry->SetText(name, false);

    mAllowed = GetText(kAllowedCharactersText);
    // AllowEditText returns at once without a chosen figure, so the flag is raised just for this
    // call, which places the entry and sets mNameTaken for the default name. Confirm is then
    // disabled whatever that check found, until ChooseFigure checks again.
    mFigureChosen = true;
    AllowEditText(kEntryId, mEntry->GetText());
    mFigureChosen = false;
    mConfirm->SetDisabled(true);
}

CCreateUserDialog::~CCreateUserDialog() = default;

std::vector<Widget*> CCreateUserDialog::FadedWidgets() const {
    return {mConfirm, mClose, mMan, mWoman, mEntry};
}

void CCreateUserDialog::Resize(int x, int y, int width, int height) {
    CFadingDialog::Resize(x, y, width, height);
    auto imageWidth = [](CMyButton* button) {
        return button->GetNormalImage() != nullptr ? button->GetNormalImage()->GetWidth() : 0;
    };
    PlaceAtImageSize(mConfirm, mConfirm->GetNormalImage(), x + width / 2 - imageWidth(mConfirm) / 2 - 1,
                     y + height - 45);
    PlaceAtImageSize(mClose, mClose->GetNormalImage(), x + width - imageWidth(mClose), y);
    // The figures stand 20 pixels to either side of the middle: in a dialog 800 wide at x 0, the
    // man ends at 380 and the woman starts at 420.
    PlaceAtImageSize(mMan, mMan->GetNormalImage(), x + width / 2 - imageWidth(mMan) - 20, y + 90);
    PlaceAtImageSize(mWoman, mWoman->GetNormalImage(), x + width / 2 + 20, y + 90);
    PlaceEntry();
}

// Only the left edge follows the text; the size stays 270 by 25. With mX 200, mWidth 600 and a
// text 100 wide, the entry starts at 200 + 300 - 50 = 450. It has to run again whenever the text
// or the dialog's place changes.
void CCreateUserDialog::PlaceEntry() {
    const int textWidth = mEntry->GetTextWidth(mEntry->GetText());
    mEntry->Resize(mX + mWidth / 2 - textWidth / 2, mY + 325, 270, 25);
}

void CCreateUserDialog::OnKeyDown(int) {}

int CCreateUserDialog::GetExplanationText() const {
    return mNameTaken ? kNameTakenText : kExplanationText;
}

void CCreateUserDialog::UpdateConfirm(const std::u16string& text) {
    // Without profiles no name counts as taken, and IsConfirmableProfileName alone decides. The
    // result also selects the explanation that Draw shows.
    mNameTaken = mProfiles != nullptr && mProfiles->NameExists(text, mPlaceholderMode);
    mConfirm->SetDisabled(mNameTaken || !IsConfirmableProfileName(text));
}

void CCreateUserDialog::OnEditText(int, const std::u16string&) {}

bool CCreateUserDialog::AllowEditKey(int, int key) {
    if (!mFigureChosen || IsClosing())
        return false;
    PlaceEntry();
    // Return takes the same path as a click, sound included; while confirm is disabled it does
    // nothing here.
    if (key == kKeyReturn && !mConfirm->IsDisabled())
        OnButtonPress(kConfirm);
    return true;
}

bool CCreateUserDialog::AllowEditChar(int, char16_t character) {
    if (!mFigureChosen || IsClosing())
        return false;
    return IsProfileNameCharacter(mAllowed, character);
}

bool CCreateUserDialog::AllowEditText(int, const std::u16string& text) {
    if (!mFigureChosen || IsClosing())
        return false;
    PlaceEntry();
    UpdateConfirm(text);
    return true;
}

// The disabled button is the only record of which figure is chosen, and Confirm reads it from
// mMan. Only the first choice has to check the name, since edits are refused before it and later
// ones check themselves.
void CCreateUserDialog::ChooseFigure(CMyButton* chosen, CMyButton* other) {
    chosen->SetDisabled(true);
    other->SetDisabled(false);
    if (!mFigureChosen) {
        mFigureChosen = true;
        UpdateConfirm(mEntry->GetText());
    }
}

void CCreateUserDialog::Confirm() {
    const std::u16string name = mEntry->GetText();
    // Only a name the player could confirm gets here; checked again all the same.
    UpdateConfirm(name);
    // The order matters: a refused name returns before BeginClosing is called, so the dialog stays
    // open for another try.
    if (mConfirm->IsDisabled() || !BeginClosing())
        return;
    if (CUserManager* profiles = mProfiles) {
        if (mPlaceholderMode) {
            profiles->NameProfile(name, true);
        } else {
            // The new profile is selected before the flag below is set, because the flag goes to
            // whichever profile is active.
            profiles->CreateProfile(name, true);
            profiles->SelectProfile(name);
        }
        if (mMan->IsDisabled()) {
            if (CUserProfile* active = profiles->GetActiveProfile())
                active->SetFlag("male", "yes", true);
        }
    }
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if (host != nullptr) {
        // The cast gives null when no profile list dialog is open, and then there is nothing to
        // refresh.
        if (auto* list = dynamic_cast<CUserManagerDialog*>(host->GetDialog(kDialogUserManager)))
            list->RefreshProfileList();
    }
}

void CCreateUserDialog::OnButtonPress(int buttonId) {
    // Nothing acts once the dialog is closing.
    if (IsClosing())
        return;
    PlaySound(kClickSound);
    switch (buttonId) {
    case kConfirm:
        Confirm();
        break;
    case kClose:
        BeginClosing();
        break;
    case kMan:
        ChooseFigure(mMan, mWoman);
        break;
    case kWoman:
        ChooseFigure(mWoman, mMan);
        break;
    default:
        break;
    }
}

void CCreateUserDialog::OnButtonRelease(int) {}

void CCreateUserDialog::Update() {
    // Focus is taken back on each update, so typing reaches the entry even after something else
    // had the focus.
    if (WidgetManagerBase* manager = GetManager()) {
        if (!mEntry->HasFocus())
            manager->SetFocus(mEntry);
    }
    // The alpha drawn and the input are those of the fade time before this update's step.
    mAlpha = GetFadeAlpha();
    SetMouseInput(FadedWidgets(), !IsFading() && !IsClosing());
    // Once the fade reports its end, the dialog removes itself and returns without using any
    // member again.
    if (StepFade()) {
        RemoveSelf();
        return;
    }
    if (mFigureChosen)
        mEntryFade = std::min(mEntryFade + gUpdateStep, 1.0f);
}

void CCreateUserDialog::Draw(Graphics& graphics) {
    const float alpha = mAlpha;
    const float entryFade = GetEntryFade();
    const int width = mWidth;

    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, AlphaByte(alpha)));
    graphics.SetLinearFilter(false);
    if (mFrameImage != nullptr)
        graphics.DrawImageAt(mFrameImage, 0, 0);
    // The name area is drawn with the product of both fades: alpha 0.5 and entry fade 0.5 give
    // 0.25, a byte of 63. It is therefore invisible while mEntryFade is 0.
    graphics.SetColor(Color(255, 255, 255, AlphaByte(alpha * entryFade)));
    if (mEntryBack != nullptr)
        graphics.DrawImageAt(mEntryBack, width / 2 - mEntryBack->GetWidth() / 2, 305);

    if (ImageFont* font = GetFont(CFontSource::kMainMenuFont)) {
        const std::u16string explanation = GetText(GetExplanationText());
        // The first draw lays the text out fully transparent just to get its height. That height
        // then centres the text around y 293: a height of 56 puts its top at 265.
        if (mTextHeight < 0) {
            graphics.SetColor(Color(255, 255, 255, 0));
            mTextHeight = DrawColorTaggedText(*font, graphics, IntRect(30, 40, width - 60, 768), explanation,
                                              28, kJustifyCentre);
        }
        graphics.SetColor(Color(255, 255, 255, AlphaByte(alpha * entryFade)));
        DrawColorTaggedText(*font, graphics, IntRect(30, 293 - mTextHeight / 2, width - 60, 768), explanation,
                            28, kJustifyCentre);

        graphics.SetColor(Color(255, 255, 255, AlphaByte(alpha)));
        const std::u16string title = GetText(kTitleText);
        font->DrawStringAt(graphics, width / 2 - font->StringWidth(title) / 2, 52, title, ImageFont::kNoWave);
    }
    graphics.SetColorizeImages(false);

    for (CMyButton* button : {mConfirm, mClose, mMan, mWoman})
        button->SetAlpha(alpha);
    mEntry->SetOpacity(alpha * entryFade);
}

} // namespace Ruba
