/*
 * Holds the camera's shift and scale and converts with them: screen = world * scale + shift, and
 * ToWorld undoes it. ClampCameraZoom limits the caller's scale without touching the globals, and
 * ClampCameraShift needs the scale already limited to work out the scene's final size.
 */
#include "game/foundation/geometry/SceneCamera.h"

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/settings/CScreenInfo.h"

float gSceneShiftX = 0.0f;
float gSceneShiftY = 0.0f;
float gSceneScaleX = 1.0f;
float gSceneScaleY = 1.0f;

namespace {

// The logical screen; the 4:3 size until an application object is registered.
float WindowWidth() {
    return static_cast<float>(CScreenInfo::Get().GetWidth());
}

float WindowHeight() {
    return static_cast<float>(CScreenInfo::Get().GetHeight());
}

float ToWorld(float screen, float shift, float scale) {
    const float shifted = screen - shift;
    return scale == 0.0f ? shifted : shifted / scale;
}

} // namespace

float ScreenToWorldX(float x) {
    return ToWorld(x, gSceneShiftX, gSceneScaleX);
}

float ScreenToWorldY(float y) {
    return ToWorld(y, gSceneShiftY, gSceneScaleY);
}

void ClampCameraZoom(float sceneWidth, float sceneHeight, float& scale) {
    float lower = 0.0f;
    if (sceneWidth > 0.0f)
        lower = WindowWidth() / sceneWidth;
    // The larger ratio wins, so the scene covers the window on both sides.
    if (sceneHeight > 0.0f)
        lower = MaxFloat(lower, WindowHeight() / sceneHeight);
    scale = ClampToRange(scale, lower, 1.4f);
}

void ClampCameraShift(float sceneWidth, float sceneHeight, float scale) {
    // With a window 800 wide, a scaled scene of 1000 gives dx = -200 and a shift within [-200, 0];
    // a scene of 600 gives 200 and [0, 200].
    const float dx = WindowWidth() - sceneWidth * scale;
    const float dy = WindowHeight() - sceneHeight * scale;
    gSceneShiftX = ClampToRange(gSceneShiftX, MinFloat(dx, 0.0f), MaxFloat(dx, 0.0f));
    gSceneShiftY = ClampToRange(gSceneShiftY, MinFloat(dy, 0.0f), MaxFloat(dy, 0.0f));
}

CVector2 FigureToScreen(const CVector2& point) {
    // Truncating separately matters: 10.6 with a shift of 5.6 gives 15, while truncating the sum
    // would give 16.
    if (gSceneScaleX == 1.0f)
        return CVector2(
            static_cast<float>(TruncateToInt(point.x)) + static_cast<float>(TruncateToInt(gSceneShiftX)),
            static_cast<float>(TruncateToInt(point.y)) + static_cast<float>(TruncateToInt(gSceneShiftY)));
    return CVector2(point.x * gSceneScaleX + gSceneShiftX, point.y * gSceneScaleY + gSceneShiftY);
}
