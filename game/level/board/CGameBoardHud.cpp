// The level's HUD: the 17 buttons made when the board joins the widget manager, the resource
// counters' names and panel points, and the fades of the time panel and the medals.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"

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
                actions_.AddActionButton(kHudRows[i].action, &button);
        }
        actions_.HideActionButtons(true);
        CreateAbilityButtons();
    }
    if (manager != nullptr) {
        for (const auto& button : hudButtons_)
            manager->AddWidget(button.get());
        for (const auto& button : abilityButtons_)
            manager->AddWidget(button.get());
    }
}

Ruba::CMyButton* CGameBoard::GetHudButton(int id) const {
    for (const auto& button : hudButtons_)
        if (button && button->GetId() == id)
            return button.get();
    return nullptr;
}

// --- Counters.

namespace {

struct ResourceRow {
    const char* name;
    float panelX;
    float panelY;
};

constexpr ResourceRow kResourceRows[] = {
    {"gold", 501.0f, 23.0f}, {"wood", 579.0f, 23.0f}, {"food", 425.0f, 23.0f}, {"coal", 345.0f, 23.0f}};

} // namespace

CVector2 CGameBoard::GetResourcePanelPoint(const std::string& name) const {
    for (const ResourceRow& row : kResourceRows)
        if (name == row.name)
            return CVector2(row.panelX, row.panelY);
    return CVector2(0.0f, 0.0f);
}

int CGameBoard::GetResourceCount(const std::string& name) const {
    return levelStock_.GetResourceCount(name);
}

} // namespace Ruba

namespace Ruba {

namespace {

struct CounterRow {
    int x;
    int y;
};

// Gold, wood, food and coal, drawn in that order relative to the HUD offset.
constexpr CounterRow kCounterRows[] = {{523, 27}, {598, 27}, {446, 27}, {368, 27}};
constexpr int kLevelLabelText = 49;
constexpr int kNormalDrawMode = 0;

std::u16string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return WidenString(text);
}

} // namespace

void CGameBoard::DrawResourcePanel(Graphics& graphics) {
    graphics.SetDrawMode(kNormalDrawMode);
    graphics.SetLinearFilter(false);
    graphics.SetColor(Color(255, 255, 255));
    graphics.SetColorizeImages(false);
    if (hudBack_.image != nullptr)
        graphics.DrawImageAt(hudBack_.image, 0, mHeight - hudBack_.image->GetHeight() + 1);
    clock_->DrawTimePanel(graphics);
    graphics.SetColor(Color(255, 255, 255));
    graphics.SetColorizeImages(false);
    const int offset = CScreenInfo::Get().IsWideScreen() ? (CScreenInfo::Get().GetWidth() - 1024) / 2 : 0;
    if (resourcesPanel_.image != nullptr)
        graphics.DrawImageAt(resourcesPanel_.image, offset, 0);
    if (ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kHudFont)) {
        const ResourceAmount stock = levelStock_.GetStock();
        const int counters[] = {stock.Gold(), stock.Wood(), stock.Food(), stock.Coal()};
        for (size_t i = 0; i < 4; ++i)
            font->DrawStringAt(graphics, kCounterRows[i].x + offset, kCounterRows[i].y,
                               Format("%i", counters[i]));
        font->DrawStringAt(graphics, offset + 664, 27,
                           Format("%i/%i", population_.CountIdleWorkers(), population_.CountWorkers()));
    }
    if (ImageFont* header = CFontSource::Get().GetGameFont(CFontSource::kHudHeaderFont)) {
        // The text is not handed to a formatter: only its first number mark is replaced.
        std::u16string label = CTextSource::Get().GetGameText(kLevelLabelText);
        const std::u16string number = Format("%i", levelId_ + 1);
        size_t mark = label.find(u"%i");
        if (mark == std::u16string::npos)
            mark = label.find(u"%d");
        if (mark != std::u16string::npos)
            label.replace(mark, 2, number);
        header->DrawStringAt(graphics, 45, 711, label);
    }
    graphics.SetDrawMode(kNormalDrawMode);
}

} // namespace Ruba
