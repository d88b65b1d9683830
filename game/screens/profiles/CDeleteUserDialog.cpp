/*
 * Asks for confirmation before a profile is deleted and carries the answer out. Update stores the
 * fade alpha, and the next Draw applies it to the frame, the question and the buttons. Releasing
 * either button starts the closing fade; only yes goes on to delete the profile, refresh the
 * profile list if its dialog is open and ask for a new profile when none is left. The dialog takes
 * itself away later, once StepFade returns true.
 */
#include "game/screens/profiles/CDeleteUserDialog.h"

#include <algorithm>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/ColorTaggedText.h"
#include "game/screens/profiles/CUserManagerDialog.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

namespace {

constexpr int kYesLabelText = 1;
constexpr int kNoLabelText = 19;
constexpr int kQuestionStartText = 153;
constexpr int kQuestionEndText = 154;

} // namespace

CDeleteUserDialog::CDeleteUserDialog(RubaImage* backImage, const std::u16string& profileName,
                                     CUserManager* profiles)
    : CFadingDialog(backImage, kDialogDeleteUser), mProfiles(profiles), mProfileName(profileName) {
    // Both buttons use the same three pictures and differ only in id and label text.
    mYes = MakeButton(kYes, "images/options_dialog/button_ok", "images/options_dialog/button_ok_over",
                      "images/options_dialog/button_ok_down", "", kYesLabelText);
    mNo = MakeButton(kNo, "images/options_dialog/button_ok", "images/options_dialog/button_ok_over",
                     "images/options_dialog/button_ok_down", "", kNoLabelText);
    mYes->SetColor(0, Color(255, 255, 255, 255));
    mNo->SetColor(0, Color(255, 255, 255, 255));
}

CDeleteUserDialog::~CDeleteUserDialog() = default;

void CDeleteUserDialog::Resize(int x, int y, int width, int height) {
    CFadingDialog::Resize(x, y, width, height);
    PlaceAtImageSize(mYes, mYes->GetNormalImage(), CentredX(mYes->GetNormalImage()), y + 124);
    PlaceAtImageSize(mNo, mNo->GetNormalImage(), CentredX(mNo->GetNormalImage()), y + 178);
}

void CDeleteUserDialog::Update() {
    // The alpha drawn and the input are those of the fade time before this update's step.
    mAlpha = GetFadeAlpha();
    // Input is on only between the opening and the closing fade, so a half-faded button takes no
    // click.
    SetMouseInput({mYes, mNo}, !IsFading() && !IsClosing());
    if (StepFade())
        RemoveSelf();
}

void CDeleteUserDialog::Draw(Graphics& graphics) {
    // The clamp keeps the cast within 0 to 255; the cast truncates, so an alpha of 0.5 gives 127.
    const int alpha = static_cast<int>(std::clamp(mAlpha, 0.0f, 1.0f) * 255.0f);
    graphics.SetLinearFilter(false);
    graphics.SetColor(Color(255, 255, 255, alpha));
    graphics.SetColorizeImages(true);
    if (mFrameImage != nullptr)
        graphics.DrawImageAt(mFrameImage, 0, 0);
    graphics.SetColorizeImages(false);

    if (ImageFont* font = GetFont(CFontSource::kSimpleFont)) {
        const std::u16string question =
            GetText(kQuestionStartText) + mProfileName + GetText(kQuestionEndText);
        // The height is known only from drawing the text, so the first pass draws it with alpha 0
        // and keeps the returned height. Later draws reuse that value and do not measure again.
        if (mTextHeight < 0) {
            graphics.SetColor(Color(255, 255, 255, 0));
            mTextHeight = DrawColorTaggedText(*font, graphics, IntRect(50, 16, mWidth - 100, 768), question,
                                              22, kJustifyCentre);
        }
        graphics.SetColor(Color(255, 255, 255, alpha));
        // Half the height is taken off so that the text block is centred on y = 75: a height of 44
        // starts it at 53.
        DrawColorTaggedText(*font, graphics, IntRect(50, 75 - mTextHeight / 2, mWidth - 100, 768), question,
                            22, kJustifyCentre);
    }
    mYes->SetAlpha(mAlpha);
    mNo->SetAlpha(mAlpha);
}

void CDeleteUserDialog::OnButtonRelease(int buttonId) {
    if ((buttonId != kYes && buttonId != kNo) || IsClosing())
        return;
    PlaySound(kClickSound);
    BeginClosing();
    if (buttonId != kYes)
        return;
    CUserManager* profiles = mProfiles;
    if (profiles == nullptr)
        return;
    // The deletion must come before the refresh and the count below, since both read the profiles
    // as they are afterwards.
    profiles->DeleteProfile(mProfileName);
    if (CDialogHost* host = CDialogOpener::Get().GetDialogHost()) {
        // The cast gives null when that dialog is not open, and the refresh is then skipped.
        if (auto* list = dynamic_cast<CUserManagerDialog*>(host->GetDialog(kDialogUserManager)))
            list->RefreshProfileList();
    }
    if (profiles->GetProfileCount() == 0)
        CDialogOpener::Get().ShowCreateUserDialog(0);
}

} // namespace Ruba
