#include "game/world/persons/CPersonMotion.h"

#include <cmath>

#include "game/foundation/geometry/Directions.h"
#include "game/world/route/CWayPoint.h"

namespace {

bool IsLadder(const CWayPoint* wayPoint) {
    return wayPoint->walkAnimation == "ladder";
}

} // namespace

void CPersonMotion::StartPolyline() {
    progress_ = 0.0f;
    walkPath_ = std::make_unique<CWalkPath>();
    walkRoute_.clear();
}

void CPersonMotion::AddWayPoint(CWayPoint* wayPoint) {
    walkRoute_.push_back(wayPoint);
    walkPath_->AddPoint(wayPoint->x, wayPoint->y, !wayPoint->blocked, IsLadder(wayPoint));
}

void CPersonMotion::FinishPolyline(float walkSpeed) {
    walkPath_->Resample();
    // A walk with nothing to cover (or a length that is no number) is done at the next update
    // instead of dividing by zero.
    const float totalLength = walkPath_->GetTotalLength();
    if (!(totalLength > 0.0f) || !std::isfinite(totalLength)) {
        progressStep_ = 1.0f;
        progress_ = 1.0f;
    } else {
        progressStep_ = walkSpeed / totalLength;
    }
}

void CPersonMotion::StartAlongRoute(const std::vector<CWayPoint*>& route, CVector2 end, float walkSpeed) {
    StartPolyline();
    walkPath_->AddPoint(position_.x, position_.y, true, false);
    // The route's first way point is the one nearest the person and its last the target's
    // use way point, which the end point stands for: only the inner ones are walked over.
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (CWayPoint* wayPoint = route[i])
            AddWayPoint(wayPoint);
    walkPath_->AddPoint(end.x, end.y, true, false);
    FinishPolyline(walkSpeed);
}

void CPersonMotion::StartOverRoute(const std::vector<CWayPoint*>& route, CVector2 end, float walkSpeed) {
    StartPolyline();
    const CVector2 first(route.front()->x, route.front()->y);
    if ((first - position_).Length() < 1.0f)
        walkPath_->AddPoint(position_.x, position_.y, true, false);
    for (CWayPoint* node : route)
        AddWayPoint(node);
    if (end.x != 0.0f || end.y != 0.0f)
        walkPath_->AddPoint(end.x, end.y, false, false);
    FinishPolyline(walkSpeed);
}

void CPersonMotion::ClearWalk() {
    walkPath_.reset();
    walkRoute_.clear();
}

CVector2 CPersonMotion::GetWalkEnd() const {
    if (!walkPath_ || walkPath_->GetCorners().empty())
        return position_;
    const CWalkPath::Point& end = walkPath_->GetCorners().back();
    return CVector2(end.x, end.y);
}

void CPersonMotion::Advance(float multiplier) {
    progress_ += progressStep_ * multiplier / (onLadder_ ? 5.0f : 1.0f);
}

CPersonMotion::Step CPersonMotion::MoveAlong() {
    bool ladder = false;
    const CVector2 point = walkPath_->GetPointAt(progress_, nullptr, &ladder);
    position_ = point;
    CDirection moved = kDirNone;
    if (point.IsDifferent(lastPosition_)) {
        moved = GetDirectionFromVector((point - lastPosition_).Normalized(), true);
        lastPosition_ = point;
    }
    Step step;
    if (ladder != onLadder_) {
        onLadder_ = ladder;
        direction_ = kDirNone;
        step.ladderChanged = true;
    }
    if (moved != direction_ && moved != kDirNone) {
        direction_ = moved;
        step.turned = moved;
    }
    return step;
}
