/*
 * A plain root that updates and draws its widget tree but passes no pointer input on to it: the
 * mouse handlers just remember the position. Updates and drawing walk the tree with the same flag
 * words, and the dirty flag links the two, as DrawScreen skips clean frames.
 */
#include "framework/app/BasicWidgetManager.h"

#include <climits>

#include "framework/graphics/Graphics.h"

namespace Ruba {

WidgetFlagWords BasicWidgetManager::Words() const {
    WidgetFlagWords words;
    words.normal = kBaseFlags;
    words.belowModal = kBaseFlags;
    words.pastModal = true;
    return words;
}

void BasicWidgetManager::SetScreenArea(const IntRect& area, const IntRect&) {
    mScreenArea = area;
    // The margin counts on both sides: an area at x 80 with width 640 gives a root 800 wide.
    mWidth = area.width + 2 * area.x;
    mHeight = area.height + 2 * area.y;
}

bool BasicWidgetManager::UpdateFrame() {
    ++mUpdateCounter;
    mLastUpdate = mUpdateCounter; // the root itself has nothing to update
    UpdateTree(Words());
    return IsDirty();
}

bool BasicWidgetManager::UpdateFrameF(float steps) {
    UpdateFractionTree(Words(), steps);
    return IsDirty();
}

bool BasicWidgetManager::DrawScreen(Graphics& graphics) {
    // The frame is cleared before every draw, so whenever anything changed the whole tree is
    // drawn again.
    bool dirty = IsDirty();
    // A dirty child that is hidden does not cause a redraw by itself.
    for (const WidgetContainer* child : GetChildren())
        dirty = dirty || (child->IsDirty() && child->IsVisible());
    if (!dirty)
        return false;
    // The saved state keeps the shift and the filter setting from leaking into later drawing.
    graphics.PushState();
    graphics.Translate(-mScreenArea.x, -mScreenArea.y);
    graphics.SetLinearFilter(true);
    DrawTree(Words(), graphics);
    graphics.PopState();
    SetDirty(false);
    return true;
}

bool BasicWidgetManager::HandleMouseMove(int x, int y) {
    mPointerX = x;
    mPointerY = y;
    return true;
}

bool BasicWidgetManager::HandleMouseDown(int x, int y, int) {
    mPointerX = x;
    mPointerY = y;
    return true;
}

bool BasicWidgetManager::HandleMouseUp(int x, int y, int) {
    mPointerX = x;
    mPointerY = y;
    return true;
}

int BasicWidgetManager::GetLowestOverlayPriority() const {
    return INT_MAX;
}

} // namespace Ruba
