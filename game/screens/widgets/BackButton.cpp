/*
 * Builds the shared back button from a folder's pictures and plays the two button sounds.
 */
#include "game/screens/widgets/BackButton.h"

#include "framework/image/RubaImage.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

// The caller owns the button and must keep it alive while a manager holds it. It is left at 0,0,
// so a board that places it passes its width and height back to Resize, as the trophy room does.
std::unique_ptr<CMyButton> MakeBackButton(ButtonListener* listener, const std::string& imageFolder) {
    auto button = std::make_unique<CMyButton>(kBackButtonId, listener);
    const std::string base = imageFolder + "/button_back";
    RubaImage* normal = CImageSource::Get().GetShownPicture(base);
    button->SetNormalImage(normal);
    button->SetOverImage(CImageSource::Get().GetShownPicture(base + "_over"));
    button->SetDownImage(CImageSource::Get().GetShownPicture(base + "_down"));
    button->SetFont(CFontSource::Get().GetGameFont(CFontSource::kSimpleFont));
    button->SetLabel(CTextSource::Get().GetGameText(kBackLabelText));
    // Without a normal picture there is no size to take, and the button keeps the one it was
    // constructed with.
    if (normal != nullptr)
        button->Resize(0, 0, normal->GetWidth(), normal->GetHeight());
    return button;
}

} // namespace Ruba

void PlayButtonEnterSound() {
    CSoundPlayer::Get().PlayOnce("sounds/button_enter");
}

void PlayButtonClickSound() {
    CSoundPlayer::Get().PlayOnce("sounds/button_click");
}
