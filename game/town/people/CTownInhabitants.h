#pragma once
// The town's walking network and its people: the three way-point sets of the town file (the
// people's, the workers' and the meeting spots), the mayor and the inhabitants made on each
// visit, their update and crowding, and what they ask of the town (CTownPersonHost): way
// points, routes, the mayor's standing points and the meeting spots; and it hears of standing
// points that go (CTownStandingPoints).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/town/buildings/CTownPathPoint.h"
#include "game/town/buildings/CTownStandingPoints.h"
#include "game/town/people/CTownPersonHost.h"

class CDigestHasher;
class CPathFinder;
class CTownBuildings;
class CTownCamera;
class CTownDialog;
class CTownStage;
class CTownVehicles;

namespace Ruba {
class Graphics;
}

class CTownInhabitants : public CTownPersonHost, public CTownStandingPoints {
public:
    // Everything is borrowed and outlives the inhabitants.
    CTownInhabitants(CTownStage& stage, const CTownBuildings& buildings, const CTownVehicles& vehicles,
                     CTownDialog& dialog, CTownCamera& camera);
    ~CTownInhabitants() override;
    CTownInhabitants(const CTownInhabitants&) = delete;
    CTownInhabitants& operator=(const CTownInhabitants&) = delete;

    // The way-point set of the kind (1 people, 2 workers, 3 meeting spots) from the scene's
    // way-point objects; the workers' set, built last, takes every way-point object off the
    // scene.
    void BuildWayPoints(int kind);
    // The visit's mayor and inhabitants (on a first visit the mayor stands in view with the
    // first building's tutorial, and the camera at the scene's corner).
    void Create();
    void Update();
    // Every person gives way to every later one whose rectangle overlaps its own.
    void AvoidCrowding();
    void AddToDigest(CDigestHasher& hasher) const;
    // The developer's view of the walking network and the people's paths.
    void DrawDebug(Ruba::Graphics& graphics);

    // A person way point's position, or a random point of the screen when there are none.
    CVector2 GetRandomWalkPosition();
    // The person way point nearest (x, y) within 1000, then steps moves along the first
    // neighbour not yet visited.
    CWayPoint* WalkWayPointSteps(float x, float y, int steps);
    CTownMeetingSpot* FindMeetingSpotOfWayPoint(const CWayPoint* wayPoint);
    // The kind of the next inhabitant.
    std::string PickPersonName();

    const std::vector<std::unique_ptr<CWayPoint>>& GetPersonWayPoints() const { return personWayPoints_; }
    const std::vector<std::unique_ptr<CWayPoint>>& GetWorkerWayPoints() const { return workerWayPoints_; }
    const std::vector<std::unique_ptr<CTownMeetingSpot>>& GetMeetingSpots() const { return meetingSpots_; }
    const std::vector<std::unique_ptr<CTownPerson>>& GetPersons() const { return persons_; }

    // --- CTownPersonHost.
    // A random person way point farther than distance from (x, y), the demand shrinking by 0.9
    // per miss; null when there are fewer than two, and null without a draw when no candidate
    // lies beyond where the shrinking demand comes to rest (the search could never end).
    CWayPoint* FindDistantWayPoint(float x, float y, float distance) override;
    // The nearest way point within radius (inclusive); a point closer than 10 ends the search.
    // distanceSquared gets the best squared distance, 10,000,000 when none lies within radius.
    CWayPoint* FindNearestPersonWayPoint(float x, float y, float radius,
                                         float* distanceSquared = nullptr) override;
    // A route over the way points of either kind, start and goal included; blocked points are
    // never entered.
    bool FindWayPointPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route) override;
    // A building standing point with a dialog for the mayor, farther than distance, or null.
    const CTownPathPoint* FindStandingPoint(float x, float y, float distance) override;
    CTownMeetingSpot* FindFreeMeetingSpot() override;
    bool HasWaitingMeetingSpot() const override;
    CTownPerson* FindPersonLinkedTo(const CTownMeetingSpot* spot) const override;

    // --- CTownStandingPoints.
    void ReleaseStandingPointTargets(const std::vector<CTownPathPoint>& points) override;

private:
    void FillPersonNames();

    CTownStage& stage_;
    const CTownBuildings& buildings_;
    const CTownVehicles& vehicles_;
    CTownDialog& dialog_;
    CTownCamera& camera_;
    std::unique_ptr<CPathFinder> pathFinder_;
    std::vector<std::unique_ptr<CWayPoint>> personWayPoints_;
    std::vector<std::unique_ptr<CWayPoint>> workerWayPoints_;
    std::vector<std::unique_ptr<CTownMeetingSpot>> meetingSpots_;
    std::vector<std::string> commonNames_;
    int nextCommonName_ = -1;
    std::vector<std::string> specialNames_;
    // After the way points and meeting spots they walk between: the people go first.
    std::vector<std::unique_ptr<CTownPerson>> persons_;
    // The crowding pass's grid cells and pairs, kept for their memory.
    std::vector<std::pair<uint64_t, size_t>> crowdCells_;
    std::vector<std::pair<size_t, size_t>> crowdPairs_;
};
