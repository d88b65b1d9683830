#pragma once
// The town's camera: the scene's shift and scale (the game's scene globals), panned by a drag
// and zoomed by the wheel about the pointer, held inside the town's scene, and kept in the
// profile between visits. It also times the left button's hold, which tells a click on the
// town from the start of a drag.
#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"

class CTownCamera {
public:
    // The scene's bounds are the board's, borrowed: they are read from the town file on load.
    explicit CTownCamera(const IntRect& sceneBounds) : bounds_(sceneBounds) {}

    float GetSceneWidth() const;
    float GetSceneHeight() const;
    float GetZoomTarget() const { return zoomTarget_; }

    // Centres the scene, then takes the profile's kept camera, brought within the limits.
    void Place();
    // The camera at the scene's corner, unzoomed, and kept so in the profile (a first visit).
    void ShowCorner();
    // Writes the camera to the profile.
    void Keep();

    // --- The pointer. The widget's button codes: 3 is the middle button, a negative code the
    // right one, any other the left one with its click count.
    void Press(int x, int y, int buttonCode);
    // The button is let go: true when it was a click (a left press held only briefly, or any
    // other button).
    bool Release(int buttonCode);
    void Drag(int x, int y);
    void Wheel(int delta);
    // One fixed update: the hold is timed and the zoom follows its target.
    void Update();

private:
    void ClampShiftToScene(float scale);
    void CountMove();

    const IntRect& bounds_;
    float zoomTarget_ = 1.0f;
    CVector2 dragOrigin_;
    float heldTime_ = 0.0f;
    bool held_ = false;
};
