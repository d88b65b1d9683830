// The level's HUD buttons: the 17 buttons made when the board joins the widget manager, with
// the HUD's ability buttons; and what the HUD asks of the level.
#include <memory>
#include <string>
#include <utility>

#include "framework/image/RubaImage.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/effects/CFloatingText.h"

namespace Ruba {

namespace {

constexpr int kSkipText = 123;
constexpr int kYesText = 236;
constexpr int kNoText = 237;
constexpr int kThreePieceMaxWidth = 90;

RubaImage* ImageOf(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false).image;
}

// How a HUD button looks: a plain picture with 3 or 4 states, the three-piece look with its own
// picture and a corner icon, or nothing at all (the upgrade action is drawn by the building).
enum class Look { Plain3, Plain4, ThreePiece, OkPair, None };

struct HudButtonRow {
    int id;
    const char* image;
    Look look;
    const char* cornerIcon; // three-piece only
    int x;                  // a negative x counts from the screen's right edge
    int y;
    int action;
};

// In the order the buttons are made (and kept in the board's array).
constexpr HudButtonRow kHudRows[CGameBoard::kHudButtonCount] = {
    {CGameBoard::kToMenuButton, "images/hud/to_menu_button", Look::Plain3, nullptr, -98, 671, kActionNone},
    {CGameBoard::kAddWorkerButton, "images/hud/add_worker_button", Look::Plain4, nullptr, 650, 685, 0},
    {CGameBoard::kRemoveWorkerButton, "images/hud/remove_worker_button", Look::Plain4, nullptr, 765, 685, 1},
    {CGameBoard::kUpgradeActionButton, nullptr, Look::None, nullptr, -100, -100, 2},
    {CGameBoard::kBuyFood1Button, "images/hud/buy_food_button", Look::ThreePiece,
     "images/hud/buy_food_button", 645, 685, 3},
    {CGameBoard::kBuyFood2Button, "images/hud/buy_food_2_button", Look::ThreePiece,
     "images/hud/buy_food_button", 733, 685, 4},
    {CGameBoard::kBuyFood3Button, "images/hud/buy_food_3_button", Look::ThreePiece,
     "images/hud/buy_food_button", 821, 685, 5},
    {CGameBoard::kBuyWorkerButton, "images/hud/buy_worker_button", Look::Plain4, nullptr, 560, 685, 12},
    {CGameBoard::kBuyWood1Button, "images/hud/buy_wood_button", Look::ThreePiece,
     "images/hud/buy_wood_button", 645, 685, 6},
    {CGameBoard::kBuyWood2Button, "images/hud/buy_wood_button", Look::ThreePiece,
     "images/hud/buy_wood_button", 733, 685, 7},
    {CGameBoard::kBuyWood3Button, "images/hud/buy_wood_button", Look::ThreePiece,
     "images/hud/buy_wood_button", 821, 685, 8},
    {CGameBoard::kSkipButton, "images/dialogs/button_skip", Look::Plain3, nullptr, 0, 0, kActionNone},
    {CGameBoard::kYesButton, "images/dialogs/button_ok", Look::OkPair, nullptr, 0, 0, kActionNone},
    {CGameBoard::kNoButton, "images/dialogs/button_ok", Look::OkPair, nullptr, 0, 0, kActionNone},
    {CGameBoard::kBuyCoal1Button, "images/hud/buy_coal_button", Look::ThreePiece,
     "images/hud/buy_coal_button", 645, 685, 9},
    {CGameBoard::kBuyCoal2Button, "images/hud/buy_coal_button", Look::ThreePiece,
     "images/hud/buy_coal_button", 733, 685, 10},
    {CGameBoard::kBuyCoal3Button, "images/hud/buy_coal_button", Look::ThreePiece,
     "images/hud/buy_coal_button", 821, 685, 11},
};

std::vector<RubaImage*> Pieces(const std::string& suffix) {
    return {ImageOf("images/hud/window_left" + suffix), ImageOf("images/hud/window_center" + suffix),
            ImageOf("images/hud/window_right" + suffix)};
}

int WidthOf(RubaImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

int HeightOf(RubaImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}

std::unique_ptr<CMyButton> MakeHudButton(const HudButtonRow& row, ButtonListener* listener) {
    auto button = std::make_unique<CMyButton>(row.id, listener);
    const int x = row.x < 0 && row.look != Look::None ? CScreenInfo::Get().GetWidth() + row.x : row.x;
    if (row.look == Look::None) {
        button->Resize(row.x, row.y, 100, 100);
        return button;
    }
    const std::string image = row.image;
    RubaImage* normal = ImageOf(image);
    button->SetNormalImage(normal);
    switch (row.look) {
    case Look::Plain3:
    case Look::Plain4:
        button->SetOverImage(ImageOf(image + "_over"));
        button->SetDownImage(ImageOf(image + "_down"));
        if (row.look == Look::Plain4)
            button->SetDisabledImage(ImageOf(image + "_disabled"));
        button->Resize(x, row.y, WidthOf(normal), HeightOf(normal));
        break;
    case Look::OkPair:
        button->SetOverImage(ImageOf(image + "_over"));
        button->Resize(x, row.y, WidthOf(normal), HeightOf(normal));
        break;
    case Look::ThreePiece: {
        std::vector<RubaImage*> pieces = Pieces("");
        const int width = 2 * WidthOf(pieces[0]) + WidthOf(pieces[1]);
        const int height = HeightOf(pieces[0]);
        button->SetNormalPieces(std::move(pieces));
        button->SetOverPieces(Pieces("_over"));
        button->SetDownPieces(Pieces("_down"));
        button->SetDisabledPieces(Pieces("_disabled"));
        button->SetCornerIcon(ImageOf(row.cornerIcon));
        button->SetExpansionImage(ImageOf("images/buildings/gold_cost"));
        button->SetExpansionWidths(width, kThreePieceMaxWidth);
        button->SetFont(CFontSource::Get().GetGameFont(CFontSource::kHudFont));
        button->Resize(x, row.y, width, height);
        break;
    }
    case Look::None:
        break;
    }
    return button;
}

} // namespace

void CGameBoard::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    // The buttons live as long as the board; a second attachment only adds them again.
    if (!hudButtons_[0]) {
        for (size_t i = 0; i < hudButtons_.size(); ++i) {
            hudButtons_[i] = MakeHudButton(kHudRows[i], this);
            CMyButton& button = *hudButtons_[i];
            switch (kHudRows[i].id) {
            case kSkipButton:
                button.SetFont(CFontSource::Get().GetGameFont(CFontSource::kSimpleFont));
                button.SetLabel(CTextSource::Get().GetGameText(kSkipText));
                button.SetVisible(false);
                break;
            case kYesButton:
            case kNoButton:
                button.SetFont(CFontSource::Get().GetGameFont(CFontSource::kSimpleFont));
                button.SetLabel(
                    CTextSource::Get().GetGameText(kHudRows[i].id == kYesButton ? kYesText : kNoText));
                button.SetVisible(false);
                break;
            default:
                break;
            }
            if (kHudRows[i].action != kActionNone)
                actionButtons_[kHudRows[i].action] = &button;
        }
        HideActionButtons(true);
        abilities_.Create(gAbilities, levelId_, hardMode_);
        hud_.CreateAbilityButtons(this);
    }
    if (manager != nullptr) {
        for (const auto& button : hudButtons_)
            manager->AddWidget(button.get());
        for (const auto& button : hud_.GetAbilityButtons())
            manager->AddWidget(button.get());
    }
}

Ruba::CMyButton* CGameBoard::GetHudButton(int id) const {
    for (const auto& button : hudButtons_)
        if (button && button->GetId() == id)
            return button.get();
    return nullptr;
}

// --- What the HUD asks of the level.

void CGameBoard::AddFloatingText(std::unique_ptr<CFloatingText> text) {
    effects_.AddFloatingText(std::move(text));
}

} // namespace Ruba
