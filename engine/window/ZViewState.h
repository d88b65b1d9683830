#pragma once
// The 2D view of the window: the arithmetic behind setWorldView, setWorldMatrix and
// setClipRect, kept apart from the device so that it can be checked on its own. The window
// feeds it its sizes and hands the resulting viewport and transforms to the device.
//
// The application draws in game coordinates (x right, y down); the batches give the device
// positions with y negated, so view space has y upwards. The view moves the game screen's
// top-left corner to the top-left corner of the orthographic projection.
#include "engine/system/ZMatrix.h"

struct ZViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ZViewState {
public:
    struct Transforms {
        ZMatrix projection;
        ZMatrix view;
    };

    ZViewState();

    // The sizes the view depends on: the game size, the size of the area being drawn (the game
    // size, or a render target's picture size), the displayed picture in the back buffer and
    // whether a render target is being drawn into.
    void setGeometry(int gameWidth, int gameHeight, int viewWidth, int viewHeight, int actualWidth,
                     int actualHeight, int offsetX, int offsetY, bool drawingIntoTarget);

    // The viewport that shows the whole picture (used when a clip rectangle is removed).
    ZViewport fullViewport() const;
    // Aligns a render target's top-left corner with the game screen's (identity without one).
    ZMatrix screenCentring() const;

    // The game screen rotated (degrees, counter-clockwise on screen) and zoomed about its centre,
    // then moved by (x, y) in view space. Becomes the current view. The caller restores the full
    // viewport first when a clip rectangle is active, and then counts it as removed.
    Transforms worldView(float x, float y, float angleDegrees, float zoom);
    // Replaces the view by a caller's matrix (combined with the active clip rectangle, when one
    // is set); returns the device's view matrix. Projection and viewport stay as they are.
    ZMatrix worldMatrix(const ZMatrix& matrix);

    // Restricts drawing to a rectangle of view coordinates, clamped to the view; returns the
    // viewport in back-buffer pixels and fills the transforms. Callers pass x1 <= x2, y1 <= y2.
    ZViewport enableClip(float x1, float y1, float x2, float y2, Transforms& transforms);
    // Removes the clip rectangle: the full-picture projection and view.
    Transforms disableClip();
    // Forgets the clip rectangle without computing anything (the full viewport was restored).
    void clearClip() { mClipActive = false; }

    bool clipActive() const { return mClipActive; }
    float clipX1() const { return mClipX1; }
    float clipY1() const { return mClipY1; }
    float clipX2() const { return mClipX2; }
    float clipY2() const { return mClipY2; }
    const ZMatrix& currentView() const { return mCurrentView; }

private:
    int mGameWidth = 0;
    int mGameHeight = 0;
    int mViewWidth = 0;
    int mViewHeight = 0;
    int mActualWidth = 0;
    int mActualHeight = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
    bool mDrawingIntoTarget = false;
    bool mClipActive = false;
    float mClipX1 = 0.0f;
    float mClipY1 = 0.0f;
    float mClipX2 = 0.0f;
    float mClipY2 = 0.0f;
    ZMatrix mCurrentView;
};
