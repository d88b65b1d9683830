#pragma once
// The town's camera: the scene's shift and scale (the game's scene globals), panned by a drag
// and zoomed by the wheel about the pointer, held inside the town's scene, and kept in the
// profile between visits. It also times how long the left button has been held, which tells a
// click on the town from a drag of the camera.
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

    // --- The pointer.
    // A press: the drag starts from the point.
    void Press(int x, int y);
    // A release of any button is a click unless the left button has been held long enough to
    // drag the camera.
    bool IsClick() const;
    void Drag(int x, int y);
    void Wheel(int delta);
    // One fixed update: the left button's hold is timed while the widget manager reports it
    // down (wherever it was pressed, even while the town was still loading), and the zoom
    // follows its target.
    void Update(bool leftButtonDown);

private:
    void ClampShiftToScene(float scale);
    void CountMove();

    const IntRect& bounds_;
    float zoomTarget_ = 1.0f;
    CVector2 dragOrigin_;
    float heldTime_ = 0.0f;
};
