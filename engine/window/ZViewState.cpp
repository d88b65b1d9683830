/*
 * Computes the viewports, projections and views for 2D drawing without touching a device.
 * setGeometry must run first, since the other methods work from the sizes it stores. worldView and
 * worldMatrix keep their result in mCurrentView without clip shift or screen centring, and
 * enableClip and disableClip build on that kept view. In the products the left matrix applies
 * first.
 */
#include "engine/window/ZViewState.h"

#include <algorithm>

#include "engine/window/ZMatrixHelpers.h"

namespace {

constexpr float kPi = 3.1415927410125732f;

ZMatrix product(const ZMatrix& a, const ZMatrix& b) {
    ZMatrix out;
    return matrixMultiply(out, a, b);
}

ZMatrix translation(float x, float y) {
    ZMatrix out;
    return matrixTranslation(out, x, y, 0.0f);
}

ZMatrix orthographic(float w, float h) {
    ZMatrix out;
    return matrixOrthographic(out, w, h, 0.0f, 1.0f);
}

} // namespace

ZViewState::ZViewState() {
    mCurrentView.setIdentity();
}

void ZViewState::setGeometry(int gameWidth, int gameHeight, int viewWidth, int viewHeight, int actualWidth,
                             int actualHeight, int offsetX, int offsetY, bool drawingIntoTarget) {
    mGameWidth = gameWidth;
    mGameHeight = gameHeight;
    mViewWidth = viewWidth;
    mViewHeight = viewHeight;
    mActualWidth = actualWidth;
    mActualHeight = actualHeight;
    mOffsetX = offsetX;
    mOffsetY = offsetY;
    mDrawingIntoTarget = drawingIntoTarget;
}

ZViewport ZViewState::fullViewport() const {
    if (mDrawingIntoTarget)
        return {0, 0, mActualWidth, mActualHeight};
    return {mOffsetX, mOffsetY, mActualWidth, mActualHeight};
}

// With an 800 x 600 game and a 256 x 128 target the shift is (272, -236). It takes the game's
// corner from (-400, 300) to (-128, 64), the corner of the target's projection.
ZMatrix ZViewState::screenCentring() const {
    return translation(static_cast<float>(mGameWidth / 2 - mViewWidth / 2),
                       static_cast<float>(mViewHeight / 2 - mGameHeight / 2));
}

ZViewState::Transforms ZViewState::worldView(float x, float y, float angleDegrees, float zoom) {
    ZMatrix rotation;
    matrixRotationZ(rotation, angleDegrees * kPi / 180.0f);
    ZMatrix scaling;
    matrixScaling(scaling, zoom, zoom, 1.0f);
    // The screen centre goes to the origin first, so that rotation and zoom act about it; the move
    // by (x, y) comes last and is neither rotated nor zoomed.
    ZMatrix view = translation(static_cast<float>(-(mGameWidth / 2)), static_cast<float>(mGameHeight / 2));
    view = product(view, rotation);
    view = product(view, scaling);
    view = product(view, translation(x, y));
    mCurrentView = view;
    mClipActive = false;
    Transforms result;
    result.projection = orthographic(static_cast<float>(mViewWidth), static_cast<float>(mViewHeight));
    result.view = product(view, screenCentring());
    return result;
}

ZMatrix ZViewState::worldMatrix(const ZMatrix& matrix) {
    ZMatrix view = product(
        matrix, translation(static_cast<float>(-(mGameWidth / 2)), static_cast<float>(mGameHeight / 2)));
    // The view kept for the next clip is the one without this clip's shift: a clip set later
    // adds its own shift to it, and must not add it to the shift of the clip it replaces.
    mCurrentView = view;
    if (mClipActive) {
        const float vw = static_cast<float>(mViewWidth);
        const float vh = static_cast<float>(mViewHeight);
        // Together with the centring below, this gives the shift that enableClip uses. For an 800
        // x 600 view and a clip from (100, 50) to (300, 250) it is (200, -150).
        view = product(view, translation((vw - mClipX2) * 0.5f - mClipX1 * 0.5f,
                                         mClipY1 * 0.5f - (vh - mClipY2) * 0.5f));
    }
    return product(view, screenCentring());
}

ZViewport ZViewState::enableClip(float x1, float y1, float x2, float y2, Transforms& transforms) {
    const float vw = static_cast<float>(mViewWidth);
    const float vh = static_cast<float>(mViewHeight);
    x1 = std::clamp(x1, 0.0f, vw);
    x2 = std::clamp(x2, 0.0f, vw);
    y1 = std::clamp(y1, 0.0f, vh);
    y2 = std::clamp(y2, 0.0f, vh);
    int X1 = static_cast<int>(x1);
    int Y1 = static_cast<int>(y1);
    int X2 = static_cast<int>(x2);
    int Y2 = static_cast<int>(y2);
    // A view shown 1200 pixels wide for 800 units at offset 40 turns x 100 into 190 and x 300 into
    // 490. Edges are scaled rather than widths, so clips that share an edge also meet in the back
    // buffer. Multiplying before dividing keeps the integer precision. A render target uses its
    // own pixels unscaled.
    if (!mDrawingIntoTarget && mViewWidth > 0 && mViewHeight > 0) {
        X1 = mActualWidth * X1 / mViewWidth + mOffsetX;
        X2 = mActualWidth * X2 / mViewWidth + mOffsetX;
        Y1 = mActualHeight * Y1 / mViewHeight + mOffsetY;
        Y2 = mActualHeight * Y2 / mViewHeight + mOffsetY;
    }
    mClipX1 = x1;
    mClipY1 = y1;
    mClipX2 = x2;
    mClipY2 = y2;
    const float clipWidth = x2 - x1;
    const float clipHeight = y2 - y1;
    transforms.projection = orthographic(clipWidth, clipHeight);
    // mCurrentView itself stays unchanged, so a later clip replaces this one instead of adding to
    // it, and disableClip can return to the full view.
    ZMatrix view = product(mCurrentView, translation(-x1, y1));
    view = product(view, translation(static_cast<float>(mGameWidth / 2) - clipWidth * 0.5f,
                                     clipHeight * 0.5f - static_cast<float>(mGameHeight / 2)));
    transforms.view = view;
    mClipActive = true;
    return {X1, Y1, X2 - X1, Y2 - Y1};
}

ZViewState::Transforms ZViewState::disableClip() {
    mClipActive = false;
    Transforms result;
    result.projection = orthographic(static_cast<float>(mViewWidth), static_cast<float>(mViewHeight));
    result.view = product(mCurrentView, screenCentring());
    return result;
}
