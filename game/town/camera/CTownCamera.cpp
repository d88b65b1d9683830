// The town's camera: the scene's shift and scale, panned by dragging, zoomed by the wheel
// about the pointer, kept inside the scene, and kept in the profile between visits.
#include "game/town/camera/CTownCamera.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"

namespace {

constexpr const char* kShiftXFlag = "scene_draw_shift_x";
constexpr const char* kShiftYFlag = "scene_draw_shift_y";
constexpr const char* kScaleXFlag = "scene_draw_scale_x";
constexpr const char* kScaleYFlag = "scene_draw_scale_y";
constexpr const char* kMoveCountFlag = "zoom_drag_count";
// The zoom follows its target at this many scale units per second.
constexpr float kZoomSpeed = 0.75f;
// A press held this long was a camera drag, not a click.
constexpr float kClickSeconds = 0.4f;

// The profile's number under the flag, when it holds a finite one.
bool ReadCameraFlag(const CUserProfile& profile, const char* flag, float& value) {
    const std::string text = profile.GetFlag(flag);
    if (text.empty())
        return false;
    char* end = nullptr;
    const float read = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

std::string FormatCameraValue(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

} // namespace

// The scene's bounds come from the town file: any int, so the sides are worked out wider than
// int.
float CTownCamera::GetSceneWidth() const {
    return static_cast<float>(static_cast<double>(bounds_.width) - bounds_.x);
}

float CTownCamera::GetSceneHeight() const {
    return static_cast<float>(static_cast<double>(bounds_.height) - bounds_.y);
}

void CTownCamera::ClampShiftToScene(float scale) {
    ClampCameraShift(GetSceneWidth(), GetSceneHeight(), scale);
}

void CTownCamera::Place() {
    const int width = CScreenInfo::Get().GetWidth();
    const int height = CScreenInfo::Get().GetHeight();
    // Bounds from the file may lie anywhere in int: the centring is worked out wider than int.
    gSceneShiftX = static_cast<float>((static_cast<double>(width) + bounds_.x - bounds_.width) / 2.0);
    gSceneShiftY = static_cast<float>((static_cast<double>(height) + bounds_.y - bounds_.height) / 2.0);
    gSceneScaleX = gSceneScaleY = 1.0f;
    if (const CUserProfile* profile = CProfileSource::Get().GetActiveProfile()) {
        // Every flag is read, whichever of them holds a value.
        bool stored = false;
        for (const auto& [flag, value] :
             {std::pair{kShiftXFlag, &gSceneShiftX}, std::pair{kShiftYFlag, &gSceneShiftY},
              std::pair{kScaleXFlag, &gSceneScaleX}, std::pair{kScaleYFlag, &gSceneScaleY}})
            stored = ReadCameraFlag(*profile, flag, *value) || stored;
        if (stored) {
            // A damaged or hand-edited profile must not leave the town off the scene or
            // turned inside out: the kept camera is brought back within the limits the
            // player's own moves keep.
            float scale = gSceneScaleX > 0.0f ? gSceneScaleX : 1.0f;
            ClampCameraZoom(GetSceneWidth(), GetSceneHeight(), scale);
            gSceneScaleX = gSceneScaleY = scale;
            ClampShiftToScene(scale);
        }
    }
    zoomTarget_ = gSceneScaleX;
}

void CTownCamera::ShowCorner() {
    gSceneShiftX = gSceneShiftY = 0.0f;
    gSceneScaleX = gSceneScaleY = 1.0f;
    zoomTarget_ = 1.0f;
    if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile()) {
        profile->SetFlag(kShiftXFlag, "0.0", true);
        profile->SetFlag(kShiftYFlag, "0.0", true);
        profile->SetFlag(kScaleXFlag, "1.0", true);
        profile->SetFlag(kScaleYFlag, "1.0", true);
    }
}

void CTownCamera::Keep() {
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile == nullptr)
        return;
    profile->SetFlag(kShiftXFlag, FormatCameraValue(gSceneShiftX), true);
    profile->SetFlag(kShiftYFlag, FormatCameraValue(gSceneShiftY), true);
    profile->SetFlag(kScaleXFlag, FormatCameraValue(gSceneScaleX), true);
    profile->SetFlag(kScaleYFlag, FormatCameraValue(gSceneScaleY), true);
}

void CTownCamera::CountMove() {
    if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile())
        profile->IncrementFlag(kMoveCountFlag);
}

void CTownCamera::Press(int x, int y) {
    dragOrigin_ = CVector2(static_cast<float>(x), static_cast<float>(y));
}

bool CTownCamera::IsClick() const {
    return heldTime_ < kClickSeconds;
}

void CTownCamera::Drag(int x, int y) {
    const float oldX = gSceneShiftX;
    const float oldY = gSceneShiftY;
    gSceneShiftX += static_cast<float>(x) - dragOrigin_.x;
    gSceneShiftY += static_cast<float>(y) - dragOrigin_.y;
    ClampShiftToScene(zoomTarget_);
    dragOrigin_ = CVector2(static_cast<float>(x), static_cast<float>(y));
    if (gSceneShiftX != oldX || gSceneShiftY != oldY)
        CountMove();
}

void CTownCamera::Wheel(int delta) {
    zoomTarget_ += static_cast<float>(delta) / 10.0f;
    ClampCameraZoom(GetSceneWidth(), GetSceneHeight(), zoomTarget_);
    if (zoomTarget_ != gSceneScaleX)
        CountMove();
}

void CTownCamera::Update(bool leftButtonDown) {
    if (leftButtonDown)
        heldTime_ += gUpdateStep;
    else
        heldTime_ = 0.0f;
    if (zoomTarget_ == gSceneScaleX)
        return;
    const float oldScale = gSceneScaleX;
    MoveTowards(gSceneScaleX, zoomTarget_, kZoomSpeed * gUpdateStep);
    gSceneScaleY = gSceneScaleX;
    // The zoom pivots about the pointer.
    gSceneShiftX += static_cast<float>(gMouseX) * (oldScale - gSceneScaleX);
    gSceneShiftY += static_cast<float>(gMouseY) * (oldScale - gSceneScaleX);
    ClampShiftToScene(gSceneScaleX);
}
