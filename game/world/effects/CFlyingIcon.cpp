#include "game/world/effects/CFlyingIcon.h"
#include "game/foundation/globals/GameGlobals.h"

#include <cmath>
#include <numbers>

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/GameMath.h"

namespace {

bool IsFinite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// Ends far beyond any board are held at a million pixels, so that a flight's length and its
// number of steps stay finite.
CVector2 Held(float x, float y) {
    constexpr float kFarthest = 1.0e6f;
    return CVector2(std::fmax(-kFarthest, std::fmin(x, kFarthest)),
                    std::fmax(-kFarthest, std::fmin(y, kFarthest)));
}

// An end that is not a number takes the other end of the flight (the origin when neither end
// is one), so the icon shows where the flight is known to go and lands at once.
CVector2 EndOrOther(float x, float y, float otherX, float otherY) {
    if (IsFinite(x, y))
        return Held(x, y);
    return IsFinite(otherX, otherY) ? Held(otherX, otherY) : CVector2();
}

} // namespace

CFlyingIcon::CFlyingIcon(float fromX, float fromY, float toX, float toY, Ruba::RubaImage* image)
    : start_(EndOrOther(fromX, fromY, toX, toY)), target_(EndOrOther(toX, toY, fromX, fromY)),
      current_(start_), image_(image) {
    const CVector2 way = target_ - start_;
    total_ = way.Length();
    arcHeight_ = kArcHeight * total_;
    // The way turned by -90 degrees, positive angles turning toward screen-up: a flight to the
    // right bulges toward screen-down.
    if (total_ > 0.0f)
        arcSide_ = CVector2(-way.y, way.x) * (1.0f / total_);
}

bool CFlyingIcon::Step() {
    if (total_ <= 0.0f) {
        current_ = target_;
        return true;
    }
    return MoveTowardsPoint(current_, target_.x, target_.y, kSpeed * gUpdateStep);
}

CVector2 CFlyingIcon::GetArcPosition() const {
    if (total_ <= 0.0f)
        return current_;
    const float left = (target_ - current_).Length();
    const float s = std::sin(std::numbers::pi_v<float> * (total_ - left) / total_);
    return current_ + arcSide_ * (s * arcHeight_);
}

float CFlyingIcon::GetScaleFactor() const {
    const float left = (current_ - target_).Length();
    return left < kShrinkDistance ? left / kShrinkDistance : 1.0f;
}

void CFlyingIcon::Draw(Ruba::Graphics& graphics) {
    if (!image_)
        return;
    graphics.SetLinearFilter(true);
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f)));
    graphics.SetDrawMode(0);
    Ruba::Transform transform;
    const float scale = GetScaleFactor();
    transform.Scale(scale, scale);
    const CVector2 at = GetArcPosition();
    graphics.DrawImageTransformed(image_, transform, at.x, at.y);
}
