#pragma once
#include "game/foundation/geometry/CVector2.h"

// The board camera: the scene's pixel shift on the screen and its zoom, applied by every
// scene object that follows the scene. Written by the boards and the camera code.
extern float gSceneShiftX;
extern float gSceneShiftY;
extern float gSceneScaleX;
extern float gSceneScaleY;

// (x - shift) / scale; a zero scale counts as 1.
float ScreenToWorldX(float x);
float ScreenToWorldY(float y);
// Limits the zoom to [the zoom at which the scene covers the window, 1.4]. A scene side that
// is not positive sets no lower limit.
void ClampCameraZoom(float sceneWidth, float sceneHeight, float& scale);
// Limits the shift so that a scene larger than the window can move until its far edge meets
// the window's, and a smaller one only inside the window.
void ClampCameraShift(float sceneWidth, float sceneHeight, float scale);
// Where the camera puts a town figure's scene point on the screen. Unzoomed, the point and the
// camera's shift each go to whole pixels, so figures stand on the same pixels as the scene.
CVector2 FigureToScreen(const CVector2& point);
