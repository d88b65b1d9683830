#pragma once
// Where a building's action buttons stand. Each layout that comes leaves anchors for them:
// their places are kept inside the screen width of that time, with hit rectangles 3 px higher
// above and below, so that the pointer on its way from the building to a button stays on the
// building. The level board's upgrade button for the building stands at the layouts'
// button_upgrade anchor.
#include <map>

#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"

class CBuildingLayouts;
class CWorldActionButtons;

namespace Ruba {
class Widget;
} // namespace Ruba

class CBuildingButtons {
public:
    // The layouts are the building's, the action buttons the level's (which know their sizes),
    // and position the building's own: the upgrade button stands there before any layout had
    // its anchor.
    CBuildingButtons(const CBuildingLayouts& layouts, CWorldActionButtons& buttons, const CVector2& position);

    // A layout came: reads the action-button anchors of the layouts.
    void ReadAnchors();
    // Where the action's button stands: its anchor's top-left, kept inside the screen width
    // of the time the layout came; (0, 0) when no layout had the anchor. The upgrade action
    // answers with the button_upgrade anchor (not clamped: the board places that button).
    CVector2 GetPosition(int action) const;
    // The point lies on the hit rectangle of one of the buttons.
    bool Contains(int x, int y) const;

    // The level board's upgrade button for this building (not owned; null when the type
    // cannot be upgraded on the level). The board owns it for the whole level.
    void SetUpgradeButton(Ruba::Widget* button) { upgradeButton_ = button; }
    // Where the upgrade button's top-left goes: the button_upgrade anchor of the layouts, or
    // the building's position before any layout had one.
    CVector2 GetUpgradeButtonAnchor() const;
    // The pointer lies on the upgrade button while the button is shown.
    bool IsPointerOverUpgradeButton() const;

private:
    const CBuildingLayouts& layouts_;
    CWorldActionButtons& actionButtons_;
    const CVector2& position_;
    std::map<int, CVector2> positions_;
    std::map<int, IntRect> rects_;
    Ruba::Widget* upgradeButton_ = nullptr; // not owned: the level board's
};
