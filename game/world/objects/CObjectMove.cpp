/*
 * Moves an object's centre toward a target by a fixed step per update once the delay is over. A
 * target of (0, 0) is the idle state, so arriving is recorded by resetting it. With an emitter and
 * a trail step, TrailMove splits the step and carries the emitter along each part.
 */
#include "game/world/objects/CObjectMove.h"

#include <cmath>

#include "game/foundation/geometry/GameMath.h"
#include "game/world/objects/CObjectEmitter.h"
#include "game/world/objects/CObjectMoveHost.h"

void CObjectMove::MoveTo(float x, float y, float step, float delay) {
    target_ = CVector2(x, y);
    // Kept for the whole move, because a trail measures its direction and full length from here.
    start_ = host_.GetMoveStart();
    step_ = step;
    delay_.Set(delay);
}

void CObjectMove::Update() {
    if (!IsMoving())
        return;
    if (delay_.IsRunning()) {
        delay_.Tick();
        return;
    }
    if (emitter_.Get() && trailStep_ != 0.0f) {
        TrailMove();
        return;
    }
    CVector2 at = host_.GetMovedCentre();
    if (MoveTowardsPoint(at, target_.x, target_.y, step_))
        target_ = CVector2();
    host_.PlaceMovedCentre(at);
}

void CObjectMove::TrailMove() {
    const int steps = TruncateToInt(step_ / trailStep_);
    if (steps <= 0)
        return;
    // A step of 250 with a trail step of 100 gives 2 sub-steps of 125, so the whole step is still
    // covered.
    const float subStep = step_ / static_cast<float>(steps);
    // A copy, since arriving resets target_ while the arc below still needs the point.
    const CVector2 target = target_;
    const CVector2 direction = (target - start_).Normalized();
    // Turned by -90 degrees, positive angles turning toward screen-up: a trail to the right
    // arcs toward screen-down.
    const CVector2 side(-direction.y, direction.x);
    const float total = (target - start_).Length();
    for (int i = 0; i < steps && IsMoving(); ++i) {
        CVector2 at = host_.GetMovedCentre();
        if (MoveTowardsPoint(at, target.x, target.y, subStep))
            target_ = CVector2();
        host_.PlaceMovedCentre(at);
        CVector2 place = host_.GetTrailPoint();
        if (arcHeight_ > 0.0f && total > 0.0f) {
            const float remaining = (target - at).Length();
            // The lift is 0 at both ends and greatest halfway: 100 along a way of 200 gives the
            // sine of half pi, which is the full arc height.
            const float lift = arcHeight_ * std::sin(3.1415927f * (total - remaining) / total);
            place = place + side * lift;
        }
        emitter_.Carry(place);
    }
}
