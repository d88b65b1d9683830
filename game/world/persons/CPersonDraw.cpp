// Drawing a person: its look where it stands (moved by its target's shake) and its highlight pulse,
// the glow of a hovered wolf, bear or robber, when its trail grows, and its hit test.
#include "framework/graphics/Graphics.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelStatus.h"

void CPerson::Draw(Ruba::Graphics& graphics) {
    if (orders_.holdTime_ > 0.0f || orders_.removed_ || orders_.state_ == CPersonState::kInside ||
        !IsVisibleAtWork() || Persons().IsInNoPersonZone(motion_.position_.x, motion_.position_.y))
        return;
    // The highlight pulse is only ever seen, so it steps with the frames that show it.
    look_.highlightPulse_.Update();
    // The keyframe animation of the person's own target (an obstacle's shake) moves it.
    look_.DrawFrame(graphics, hostile_.personTarget_
                                  ? motion_.position_ + hostile_.personTarget_->GetAnimationOffset()
                                  : motion_.position_);
    if (hostile_.personTarget_)
        level_.Orders().DrawOrderIndicator(graphics, hostile_.personTarget_.get());
    if (personservices::PathViewHeld() && motion_.walkPath_)
        motion_.walkPath_->DrawDebug(graphics);
}

void CPerson::UpdateHoverGlow(bool isHovered, float dt) {
    bool glows = false;
    if (isHovered) {
        if (IsWolf())
            glows = hostile_.homeFlag_;
        else if (IsBear())
            glows = hostile_.personTarget_ &&
                    hostile_.personTarget_->CanAcceptOrder(/*checkPrice=*/false, /*acceptIdle=*/false,
                                                           /*showShortage=*/false);
        else if (IsRobber())
            glows = hostile_.personTarget_ &&
                    Persons().CountPersonsTargeting(hostile_.personTarget_.get(), true) == 0;
    }
    look_.MoveHoverGlow(glows, dt);
}

void CPerson::UpdateTrail(float dt) {
    if (!IsMainHero() && !IsSheriff() && !IsWorker())
        return;
    bool due = false;
    if (orders_.state_ == CPersonState::kWalkToTarget || orders_.state_ == CPersonState::kWalkToWayPoint)
        due = Status().GetFastRunMultiplier() > 1.0f;
    else if (orders_.state_ == CPersonState::kWork)
        due = Status().GetFastWorkMultiplier() > 1.0f && IsVisibleAtWork();
    else if (orders_.state_ == CPersonState::kActedOn)
        due = Status().GetFastWorkMultiplier() > 1.0f;
    look_.UpdateTrail(due, motion_.position_, dt);
}

bool CPerson::HitTest(int x, int y) const {
    return look_.HitTest(motion_.position_, x, y);
}

void CPerson::DrawSortPosition(Ruba::Graphics& graphics) {
    const int x = TruncateToInt(motion_.position_.x);
    const int depth = TruncateToInt(GetSortY());
    graphics.DrawLine(x - 3, depth, x + 3, depth);
}
