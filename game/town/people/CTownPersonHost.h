#pragma once
// What an inhabitant of the town asks of the town it walks in: its way points and routes, the
// mayor's standing points, the meeting spots and their partners. The town's inhabitants
// (CTownInhabitants) implement it; tests give a double.
#include <string>
#include <vector>

class CTownMeetingSpot;
struct CTownPathPoint;
class CTownPerson;
class CWayPoint;

class CTownPersonHost {
public:
    virtual ~CTownPersonHost() = default;

    // --- way points and routes ---
    // A random person way point farther than distance from (x, y); null when there is none.
    virtual CWayPoint* FindDistantWayPoint(float x, float y, float distance) = 0;
    // The nearest person way point within radius; distanceSquared (may be null) gets the best
    // squared distance.
    virtual CWayPoint* FindNearestPersonWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    // A route from start to goal, both included; false when there is none.
    virtual bool FindWayPointPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route) = 0;

    // --- the mayor's standing points and the meeting spots ---
    // A building standing point with a dialog farther than distance from (x, y), or null.
    virtual const CTownPathPoint* FindStandingPoint(float x, float y, float distance) = 0;
    virtual CTownMeetingSpot* FindFreeMeetingSpot() = 0;
    virtual bool HasWaitingMeetingSpot() const = 0;
    // The inhabitant waiting at, or walking to, the spot; null for none.
    virtual CTownPerson* FindPersonLinkedTo(const CTownMeetingSpot* spot) const = 0;
};
