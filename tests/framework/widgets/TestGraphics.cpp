/*
 * Backs a graphics context that keeps its current state in mState and stacks the saved ones in
 * mSaved.
 */
#include "TestGraphics.h"

#include <algorithm>

namespace Ruba {

void Graphics::PopState() {
    if (mSaved.empty()) {
        ++mUnbalancedPops;
        return;
    }
    mState = mSaved.back();
    mSaved.pop_back();
}

void Graphics::ClipRect(int x, int y, int width, int height) {
    const IntRect& a = mState.clip;
    IntRect b(x + mState.translateX, y + mState.translateY, width, height);
    IntRect r;
    r.x = std::max(a.x, b.x);
    r.width = std::min(a.x + a.width, b.x + b.width) - r.x;
    r.y = std::max(a.y, b.y);
    r.height = std::min(a.y + a.height, b.y + b.height) - r.y;
    // A negative size means the rectangles are apart: clip 0 to 100 against 120 to 130 gives a
    // width of -20.
    mState.clip = (r.width < 0 || r.height < 0) ? IntRect() : r;
}

TreeGraphics& GetTreeGraphics(Graphics& graphics) {
    return graphics;
}

} // namespace Ruba
