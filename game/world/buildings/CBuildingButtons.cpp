/*
 * Turns the layouts' button anchors into clamped positions and hit rectangles, both keyed by
 * action. ReadAnchors fills the two maps, and GetPosition and Contains answer from them without
 * asking the layouts again. The upgrade button stays out of the maps: its anchor is looked up at
 * each call, and its widget does its own hit test.
 */
#include "game/world/buildings/CBuildingButtons.h"

#include <algorithm>

#include "framework/widgets/Widget.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/roles/CWorldActionButtons.h"

namespace {

// An action, the layout anchor that places its button, and whether 40 px more are kept free to its
// right.
struct ButtonAnchor {
    int action;
    const char* name;
    bool buy;
};

constexpr ButtonAnchor kButtonAnchors[] = {
    {kActionAddWorker, "add_worker_button", false}, {kActionRemoveWorker, "remove_worker_button", false},
    {kActionBuyWorker, "buy_worker_button", false}, {kActionBuyFood1, "buy_food_button", true},
    {kActionBuyFood2, "buy_food_2_button", true},   {kActionBuyFood3, "buy_food_3_button", true},
    {kActionBuyCoal1, "buy_coal_button", true},     {kActionBuyCoal2, "buy_coal_2_button", true},
    {kActionBuyCoal3, "buy_coal_3_button", true},   {kActionBuyWood1, "buy_wood_button", true},
    {kActionBuyWood2, "buy_wood_2_button", true},   {kActionBuyWood3, "buy_wood_3_button", true},
};

} // namespace

CBuildingButtons::CBuildingButtons(const CBuildingLayouts& layouts, CWorldActionButtons& buttons,
                                   const CVector2& position)
    : layouts_(layouts), actionButtons_(buttons), position_(position) {}

void CBuildingButtons::ReadAnchors() {
    // The screen width is the one of the time the layout came; later changes do not move
    // the buttons.
    const int screenWidth = CScreenInfo::Get().GetWidth();
    for (const ButtonAnchor& anchor : kButtonAnchors) {
        CVector2 point;
        // An anchor the layouts lack leaves the action's earlier entry, if any, as it was.
        if (!layouts_.GetAnchor(anchor.name, point))
            continue;
        const int width = actionButtons_.GetActionButtonWidth(anchor.action);
        const int height = actionButtons_.GetActionButtonHeight(anchor.action);
        // Only the right side is limited. On a 1024 px screen a button 60 px wide gets x 954 at
        // most, or 914 with buy set.
        const float limit = static_cast<float>(screenWidth - 10 - width - (anchor.buy ? 40 : 0));
        const CVector2 buttonAt(std::min(point.x, limit), point.y);
        positions_[anchor.action] = buttonAt;
        // With y 200 and height 40 the rectangle starts at 197 and is 46 high, so Contains accepts
        // 197 to 242.
        rects_[anchor.action] =
            IntRect(TruncateToInt(buttonAt.x), TruncateToInt(buttonAt.y) - 3, width, height + 6);
    }
}

CVector2 CBuildingButtons::GetPosition(int action) const {
    if (action == kActionUpgrade) {
        CVector2 point;
        return layouts_.GetAnchor("button_upgrade", point) ? point : CVector2();
    }
    auto found = positions_.find(action);
    return found == positions_.end() ? CVector2() : found->second;
}

bool CBuildingButtons::Contains(int x, int y) const {
    for (const auto& [action, rect] : rects_)
        if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
            return true;
    return false;
}

// Unlike GetPosition, which answers (0, 0) without the anchor, this falls back to the building's
// position.
CVector2 CBuildingButtons::GetUpgradeButtonAnchor() const {
    CVector2 point;
    return layouts_.GetAnchor("button_upgrade", point) ? point : position_;
}

bool CBuildingButtons::IsPointerOverUpgradeButton() const {
    // The button lies on the widget manager, whose coordinates the pointer has.
    return upgradeButton_ != nullptr && upgradeButton_->IsVisible() &&
           upgradeButton_->ContainsPoint(gMouseX, gMouseY);
}
