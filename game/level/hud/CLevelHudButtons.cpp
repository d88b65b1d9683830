// The HUD buttons: the 17 buttons of the level's HUD, made once from their table, and found by
// id. The board hands them to the widget manager and takes their presses.
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/image/RubaImage.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/hud/CLevelHud.h"
#include "game/screens/widgets/CMyButton.h"

using Ruba::CMyButton;
using Ruba::RubaImage;

namespace {

// Numbers of the labels in the game texts, read once when the buttons are made.
constexpr int kSkipText = 123;
constexpr int kYesText = 236;
constexpr int kNoText = 237;
// The upper of the two widths given to a three-piece button for its expansion.
constexpr int kThreePieceMaxWidth = 90;

// How a HUD button looks: a plain picture with 3 or 4 states, the three-piece look with its own
// picture and a corner icon, or nothing at all (the upgrade action is drawn by the building).
enum class Look { Plain3, Plain4, ThreePiece, OkPair, None };

// One row of the button table. The image may be null only with Look::None, because MakeHudButton
// turns it into a string for every other look; a three-piece row needs a corner icon as well.
struct HudButtonRow {
    int id;
    const char* image;
    Look look;
    const char* cornerIcon; // three-piece only
    int x;                  // a negative x counts from the screen's right edge
    int y;
    // What GetHudButtonAction answers for this row. It follows neither the id nor the row's place:
    // the buy-worker button has id 8, stands at index 7 and carries action 12.
    int action;
};

// In the order the buttons are made (and kept in the HUD's array).
constexpr HudButtonRow kHudRows[CLevelHud::kHudButtonCount] = {
    {CLevelHud::kToMenuButton, "images/hud/to_menu_button", Look::Plain3, nullptr, -98, 671, kActionNone},
    {CLevelHud::kAddWorkerButton, "images/hud/add_worker_button", Look::Plain4, nullptr, 650, 685, 0},
    {CLevelHud::kRemoveWorkerButton, "images/hud/remove_worker_button", Look::Plain4, nullptr, 765, 685, 1},
    {CLevelHud::kUpgradeActionButton, nullptr, Look::None, nullptr, -100, -100, 2},
    {CLevelHud::kBuyFood1Button, "images/hud/buy_food_button", Look::ThreePiece, "images/hud/buy_food_button",
     645, 685, 3},
    {CLevelHud::kBuyFood2Button, "images/hud/buy_food_2_button", Look::ThreePiece,
     "images/hud/buy_food_button", 733, 685, 4},
    {CLevelHud::kBuyFood3Button, "images/hud/buy_food_3_button", Look::ThreePiece,
     "images/hud/buy_food_button", 821, 685, 5},
    {CLevelHud::kBuyWorkerButton, "images/hud/buy_worker_button", Look::Plain4, nullptr, 560, 685, 12},
    {CLevelHud::kBuyWood1Button, "images/hud/buy_wood_button", Look::ThreePiece, "images/hud/buy_wood_button",
     645, 685, 6},
    {CLevelHud::kBuyWood2Button, "images/hud/buy_wood_button", Look::ThreePiece, "images/hud/buy_wood_button",
     733, 685, 7},
    {CLevelHud::kBuyWood3Button, "images/hud/buy_wood_button", Look::ThreePiece, "images/hud/buy_wood_button",
     821, 685, 8},
    {CLevelHud::kSkipButton, "images/dialogs/button_skip", Look::Plain3, nullptr, 0, 0, kActionNone},
    {CLevelHud::kYesButton, "images/dialogs/button_ok", Look::OkPair, nullptr, 0, 0, kActionNone},
    {CLevelHud::kNoButton, "images/dialogs/button_ok", Look::OkPair, nullptr, 0, 0, kActionNone},
    {CLevelHud::kBuyCoal1Button, "images/hud/buy_coal_button", Look::ThreePiece, "images/hud/buy_coal_button",
     645, 685, 9},
    {CLevelHud::kBuyCoal2Button, "images/hud/buy_coal_button", Look::ThreePiece, "images/hud/buy_coal_button",
     733, 685, 10},
    {CLevelHud::kBuyCoal3Button, "images/hud/buy_coal_button", Look::ThreePiece, "images/hud/buy_coal_button",
     821, 685, 11},
};

// Left, centre, right: MakeHudButton measures the pieces by these positions, so the order must
// stay. The suffix picks the state, and an empty one the normal look.
std::vector<RubaImage*> Pieces(const std::string& suffix) {
    return {CImageSource::Get().GetShownPicture("images/hud/window_left" + suffix),
            CImageSource::Get().GetShownPicture("images/hud/window_center" + suffix),
            CImageSource::Get().GetShownPicture("images/hud/window_right" + suffix)};
}

// A missing picture counts as 0 wide, so a button can still be made and placed without it.
int WidthOf(RubaImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

int HeightOf(RubaImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}

// Builds one button from its row: pictures by look, then place and size. It neither hides nor
// labels it; CreateHudButtons does that for the few that need it.
std::unique_ptr<CMyButton> MakeHudButton(const HudButtonRow& row, Ruba::ButtonListener* listener) {
    auto button = std::make_unique<CMyButton>(row.id, listener);
    // On a screen 1024 wide, -98 becomes 926, so the menu button keeps its distance from the right
    // edge. The row without a look is left out, as its -100 is meant literally.
    const int x = row.x < 0 && row.look != Look::None ? CScreenInfo::Get().GetWidth() + row.x : row.x;
    if (row.look == Look::None) {
        // At (-100, -100) with a size of 100 by 100 the button ends at the screen's top left
        // corner and covers none of it. Returning here also keeps the null image away from the
        // string below.
        button->Resize(row.x, row.y, 100, 100);
        return button;
    }
    const std::string image = row.image;
    RubaImage* normal = CImageSource::Get().GetShownPicture(image);
    button->SetNormalImage(normal);
    switch (row.look) {
    case Look::Plain3:
    case Look::Plain4:
        button->SetOverImage(CImageSource::Get().GetShownPicture(image + "_over"));
        button->SetDownImage(CImageSource::Get().GetShownPicture(image + "_down"));
        // Only the four-state look has a picture for being disabled.
        if (row.look == Look::Plain4)
            button->SetDisabledImage(CImageSource::Get().GetShownPicture(image + "_disabled"));
        button->Resize(x, row.y, WidthOf(normal), HeightOf(normal));
        break;
    // The yes and no buttons share this picture and have no pressed one; their labels tell them
    // apart.
    case Look::OkPair:
        button->SetOverImage(CImageSource::Get().GetShownPicture(image + "_over"));
        button->Resize(x, row.y, WidthOf(normal), HeightOf(normal));
        break;
    case Look::ThreePiece: {
        std::vector<RubaImage*> pieces = Pieces("");
        // The right piece is taken to be as wide as the left: pieces of 10 and 50 give 70. Both
        // measures must be read before the pieces are moved into the button below.
        const int width = 2 * WidthOf(pieces[0]) + WidthOf(pieces[1]);
        const int height = HeightOf(pieces[0]);
        button->SetNormalPieces(std::move(pieces));
        button->SetOverPieces(Pieces("_over"));
        button->SetDownPieces(Pieces("_down"));
        button->SetDisabledPieces(Pieces("_disabled"));
        button->SetCornerIcon(CImageSource::Get().GetShownPicture(row.cornerIcon));
        button->SetExpansionImage(CImageSource::Get().GetShownPicture("images/buildings/gold_cost"));
        // The first width is the one the button is also resized to, so it starts out unexpanded.
        button->SetExpansionWidths(width, kThreePieceMaxWidth);
        button->SetFont(CFontSource::Get().GetGameFont(CFontSource::kHudFont));
        button->Resize(x, row.y, width, height);
        break;
    }
    // Already answered by the early return; listed so that the switch names each look.
    case Look::None:
        break;
    }
    return button;
}

} // namespace

// Fills the whole array in one go, which is why looking at the first slot is enough to know
// whether the buttons exist. Releasing that slot makes a later call build the full set again.
bool CLevelHud::CreateHudButtons(Ruba::ButtonListener* listener) {
    // The buttons live as long as the level; they are made once.
    if (hudButtons_[0])
        return false;
    for (size_t i = 0; i < hudButtons_.size(); ++i) {
        // Slot and table row share the index; GetHudButtonAction depends on this.
        hudButtons_[i] = MakeHudButton(kHudRows[i], listener);
        CMyButton& button = *hudButtons_[i];
        switch (kHudRows[i].id) {
        case kSkipButton:
            button.SetFont(CFontSource::Get().GetGameFont(CFontSource::kSimpleFont));
            button.SetLabel(CTextSource::Get().GetGameText(kSkipText));
            // The table gives this button and the yes and no buttons the place (0, 0), so they
            // need a position of their own before they are shown.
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
    }
    return true;
}

// Searches by id because the array is in table order: the first coal button has id 13 but sits at
// index 14, after yes and no. Empty slots are skipped, so it may be called before the buttons are
// made or after some are released.
CMyButton* CLevelHud::GetHudButton(int id) const {
    for (const auto& button : hudButtons_)
        if (button && button->GetId() == id)
            return button.get();
    return nullptr;
}

// Takes the place in the array, not the button's id. It reads only the table, so it answers the
// same whether or not the buttons exist.
int CLevelHud::GetHudButtonAction(size_t index) {
    return index < std::size(kHudRows) ? kHudRows[index].action : kActionNone;
}

// Counts from the front of the table: 4 releases the menu, add-worker, remove-worker and upgrade
// buttons. A count beyond the array stops at its end. Pointers got earlier from GetHudButton for
// these buttons are dangling afterwards.
void CLevelHud::ReleaseHudButtons(size_t count) {
    for (size_t i = 0; i < count && i < hudButtons_.size(); ++i)
        hudButtons_[i].reset();
}
