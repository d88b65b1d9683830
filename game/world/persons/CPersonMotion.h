#pragma once
// Where a person is and how it walks: its position, the polyline of the current walk over the
// route's way points and the progress along it, the ladder, the direction it faces, and the
// way points the level file linked to it (a wolf's post and retreat, a bear's way, a robber's
// hide-out, the sheriff's home).
#include <memory>
#include <vector>

#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/geometry/CWalkPath.h"

class CWayPoint;

namespace testsupport {
class PersonAccess;
}

class CPersonMotion {
public:
    // What a step along the polyline changed.
    struct Step {
        bool ladderChanged = false;   // the person got on or off a ladder
        CDirection turned = kDirNone; // the new direction it faces, if it turned
    };

    // A new walk from the position: over the route's inner way points to the end point (the
    // route's ends are the way point nearest the person and the target's use way point) ...
    void StartAlongRoute(const std::vector<CWayPoint*>& route, CVector2 end, float walkSpeed);
    // ... or over every way point of the route (from the position when it stands on the first)
    // and then to the end point unless that is (0, 0). walkSpeed: board pixels per update.
    void StartOverRoute(const std::vector<CWayPoint*>& route, CVector2 end, float walkSpeed);
    void ClearWalk();
    // The polyline's last corner; the position without one.
    CVector2 GetWalkEnd() const;
    // The progress of an update (a fifth of it on a ladder).
    void Advance(float multiplier);
    // Moves the position to the progress along the polyline.
    Step MoveAlong();

    CVector2 GetPosition() const { return position_; }
    CDirection GetDirection() const { return direction_; }
    const CWalkPath* GetWalkPath() const { return walkPath_.get(); }
    float GetProgress() const { return progress_; }
    float GetProgressStep() const { return progressStep_; }
    bool IsOnLadder() const { return onLadder_; }
    // The way points of the current walk, in order (not owned).
    const std::vector<CWayPoint*>& GetWalkRoute() const { return walkRoute_; }
    // The way points the level file linked to the person (not owned).
    const std::vector<CWayPoint*>& GetWayList() const { return wayList_; }
    CWayPoint* GetBlockedWayPoint() const { return blockedWayPoint_; }
    CVector2 GetHomePoint() const { return homePoint_; }

private:
    friend class CPerson;
    void StartPolyline();
    void AddWayPoint(CWayPoint* wayPoint);
    void FinishPolyline(float walkSpeed);

    friend class testsupport::PersonAccess;

    CVector2 position_;
    CVector2 lastPosition_;
    CVector2 homePoint_;
    CDirection direction_ = kDirNone;
    std::vector<CWayPoint*> wayList_;      // not owned
    CWayPoint* blockedWayPoint_ = nullptr; // not owned
    std::unique_ptr<CWalkPath> walkPath_;
    float progress_ = 0.0f;
    float progressStep_ = 0.0f;
    bool onLadder_ = false;
    std::vector<CWayPoint*> walkRoute_; // not owned
};
