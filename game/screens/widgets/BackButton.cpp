#include "game/screens/widgets/BackButton.h"

#include "framework/image/RubaImage.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/app/CGameServices.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

std::unique_ptr<CMyButton> MakeBackButton(ButtonListener* listener, const std::string& imageFolder) {
    auto button = std::make_unique<CMyButton>(kBackButtonId, listener);
    if (gGameServices == nullptr)
        return button;
    const std::string base = imageFolder + "/button_back";
    RubaImage* normal = gGameServices->GetImage(base, false, true, false).image;
    button->SetNormalImage(normal);
    button->SetOverImage(gGameServices->GetImage(base + "_over", false, true, false).image);
    button->SetDownImage(gGameServices->GetImage(base + "_down", false, true, false).image);
    button->SetFont(gGameServices->GetGameFont(CGameApp::kSimpleFont));
    button->SetLabel(gGameServices->GetGameText(kBackLabelText));
    if (normal != nullptr)
        button->Resize(0, 0, normal->GetWidth(), normal->GetHeight());
    return button;
}

} // namespace Ruba

void PlayButtonEnterSound() {
    if (gGameServices != nullptr)
        gGameServices->PlaySoundByName("sounds/button_enter", false, 100, 2);
}

void PlayButtonClickSound() {
    if (gGameServices != nullptr)
        gGameServices->PlaySoundByName("sounds/button_click", false, 100, 2);
}
