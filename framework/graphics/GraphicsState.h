#pragma once
// The part of a drawing context that callers save and restore: where it draws, how it draws
// (colour, font, mode, flags), where the origin and the clip are, and the stack of view
// transforms whose top the device applies.
#include <deque>

#include "engine/system/ZMatrix.h"
#include "framework/math/Color.h"
#include "framework/math/IntRect.h"

namespace Ruba {

class RubaImage;
class RubaFont;

class GraphicsState {
public:
    // Image drawn into as a render target; null when drawing to the screen.
    RubaImage* mTargetImage = nullptr;
    // Image whose surface draws the untextured primitives: the target image, or for a screen
    // context an empty image the context owns.
    RubaImage* mDrawingImage = nullptr;
    float mTranslateX = 0.0f;
    float mTranslateY = 0.0f;
    // In target pixels, the translation applied when it was set.
    IntRect mClipRect;
    Color mColor{0, 0, 0, 255};
    RubaFont* mFont = nullptr; // not owned
    int mDrawMode = 0;         // 0 normal blending, 1 additive
    bool mColorizeImages = false;
    bool mColorCodes = false;
    bool mLinearFilter = false;
    // The last entry is the current view transform.
    std::deque<ZMatrix> mTransformStack;
};

} // namespace Ruba
