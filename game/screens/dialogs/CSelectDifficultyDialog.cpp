/*
 * Asks for normal or hard play and writes the answer to a profile as the "hard_mode" flag. The
 * selection has no field of its own: the disabled choice button is the selected one, so the
 * constructor and the press handler change the flag and the buttons together. Update takes the
 * alpha from the fade, Draw paints the picture and title with it and passes it to the buttons, and
 * the requested overlay adds the choice texts. OK only starts the closing; the Update in which
 * StepFade returns true removes the dialog.
 */
#include "game/screens/dialogs/CSelectDifficultyDialog.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/ColorTaggedText.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CBoardUnderDialog.h"

namespace Ruba {

namespace {
// Both choices share these pictures, which is why their wording is drawn separately in
// DrawOverlay.
constexpr const char* kChoice = "images/user_manager/button_select_difficulty";
constexpr const char* kChoiceOver = "images/user_manager/button_select_difficulty_over";
constexpr const char* kChoiceDown = "images/user_manager/button_select_difficulty_down";
constexpr int kOkText = 3;
constexpr int kNormalText = 600;
constexpr int kHardText = 601;
constexpr int kDifficultyTitleText = 607;
} // namespace

CSelectDifficultyDialog::CSelectDifficultyDialog(RubaImage* backImage, CUserManager* profiles,
                                                 const std::u16string& profileName)
    : CFadingDialog(backImage, kDialogSelectDifficulty), mProfiles(profiles), mProfileName(profileName) {
    mOk = MakeButton(kOk, "images/options_dialog/button_ok", "images/options_dialog/button_ok_over",
                     "images/options_dialog/button_ok_down", "images/options_dialog/button_ok_disabled",
                     kOkText);
    // The pressed picture also serves as the disabled one, so the selected choice looks held down.
    mNormal = MakeButton(kNormal, kChoice, kChoiceOver, kChoiceDown, kChoiceDown, -1);
    mHard = MakeButton(kHard, kChoice, kChoiceOver, kChoiceDown, kChoiceDown, -1);
    mNormal->SetDisabled(true);
    Store(false);
}

CSelectDifficultyDialog::~CSelectDifficultyDialog() = default;

CUserProfile* CSelectDifficultyDialog::GetEditedProfile() const {
    if (mProfileName.empty())
        return CProfileSource::Get().GetActiveProfile();
    if (mProfiles == nullptr)
        return nullptr;
    // The newest profile of the name: the one just created.
    for (int index = mProfiles->GetProfileCount() - 1; index >= 0; --index)
        if (CUserProfile* profile = mProfiles->GetProfileAt(index);
            profile && profile->GetName() == mProfileName)
            return profile;
    return nullptr;
}

// OK stores whatever this returns, so disabling the hard button for any other reason would change
// the saved difficulty.
bool CSelectDifficultyDialog::IsHardSelected() const {
    return mHard->IsDisabled();
}

void CSelectDifficultyDialog::Store(bool hard) {
    if (CUserProfile* profile = GetEditedProfile())
        profile->SetFlag("hard_mode", hard ? "yes" : "no", true);
}

void CSelectDifficultyDialog::Resize(int x, int y, int width, int height) {
    CFadingDialog::Resize(x, y, width, height);
    // Positions include the dialog's own x and y, which DrawOverlay has to subtract again.
    PlaceAtImageSize(mOk, mOk->GetNormalImage(), CentredX(mOk->GetNormalImage()), y + height - 75);
    // Hard stands above normal.
    PlaceAtImageSize(mHard, mHard->GetNormalImage(), CentredX(mHard->GetNormalImage()), y + 84);
    PlaceAtImageSize(mNormal, mNormal->GetNormalImage(), CentredX(mNormal->GetNormalImage()), y + 245);
}

void CSelectDifficultyDialog::Update() {
    // The alpha and the input are those of the fade time before this update's step. Only OK
    // loses its mouse input during a fade; the choices keep theirs.
    mAlpha = GetFadeAlpha();
    SetMouseInput({mOk}, !IsFading());
    if (!StepFade())
        return;
    RemoveSelf();
    if (CBoardUnderDialog* board = GetBoardUnderDialog();
        board != nullptr && board->GetBoardKind() == kBoardLevel)
        board->RefreshProfileSettings();
}

void CSelectDifficultyDialog::Draw(Graphics& graphics) {
    RequestOverlay(0);
    // The fraction is cut off: an alpha of 0.5 gives 127.
    const int alphaByte = static_cast<int>(mAlpha * 255.0f);
    if (mAlpha != 1.0f) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, alphaByte));
    }
    graphics.SetLinearFilter(false);
    if (RubaImage* back = GetBackImage())
        graphics.DrawImageAt(back, 0, 0);
    graphics.SetColorizeImages(false);
    graphics.SetColor(Color(255, 255, 255, alphaByte));
    if (ImageFont* font = GetFont(CFontSource::kMainMenuFont)) {
        // Centred on the dialog's width: in a dialog 600 wide, a title 200 wide starts at 300 -
        // 100 = 200.
        const std::u16string title = GetText(kDifficultyTitleText);
        font->DrawStringAt(graphics, mWidth / 2 - font->StringWidth(title) / 2, 70, title, -10.0f);
    }
    for (CMyButton* button : {mOk, mNormal, mHard})
        button->SetAlpha(mAlpha);
}

void CSelectDifficultyDialog::DrawOverlay(Graphics& graphics) {
    ImageFont* font = GetFont(CFontSource::kDialogFont);
    if (font == nullptr)
        return;
    // Replaces the current translation with the dialog's corner: with 30 set and mX at 200, it
    // adds 170. Coordinates below count from that corner.
    graphics.TranslateF(static_cast<float>(mX) - graphics.GetTranslateX(),
                        static_cast<float>(mY) - graphics.GetTranslateY());
    graphics.SetColorizeImages(true);
    // The first pass only measures: the heights place the texts from the next pass on.
    const bool measuring = mNormalTextHeight < 0 && mHardTextHeight < 0;
    // While measuring, the text is drawn with alpha 0, as it would otherwise show for one pass
    // starting at the button's middle instead of centred on it.
    graphics.SetColor(Color(0, 0, 0, measuring ? 0 : static_cast<int>(mAlpha * 255.0f)));
    // The height is read to place the text, then overwritten with the newly drawn one. A button
    // 120 high at 84 with a text 48 high puts the text at 84 + 60 - 24 = 120.
    auto inButton = [&](CMyButton* button, int textId, int& height) {
        const IntRect rect(button->GetX() - mX + 10,
                           button->GetY() - mY + button->GetHeight() / 2 - height / 2,
                           button->GetWidth() - 20, 500);
        height = DrawColorTaggedText(*font, graphics, rect, GetText(textId), kTextLineHeight, kJustifyCentre);
    };
    inButton(mNormal, kNormalText, mNormalTextHeight);
    inButton(mHard, kHardText, mHardTextHeight);
    graphics.SetColorizeImages(false);
}

void CSelectDifficultyDialog::OnButtonPress(int id) {
    PlaySound(kClickSound);
    switch (id) {
    case kOk:
        Store(IsHardSelected());
        BeginClosing();
        break;
    // Stored at once because the choices still take input during the closing fade, after OK has
    // already stored.
    case kNormal:
        Store(false);
        mNormal->SetDisabled(true);
        mHard->SetDisabled(false);
        break;
    case kHard:
        Store(true);
        // Both buttons switch together, so exactly one stays disabled.
        mNormal->SetDisabled(false);
        mHard->SetDisabled(true);
        break;
    default:
        break;
    }
}

void CSelectDifficultyDialog::OnButtonRelease(int) {}

} // namespace Ruba
