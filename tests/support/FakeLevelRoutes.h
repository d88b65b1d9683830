#pragma once
// A stand-in for the level's way points and route measures, both roles at once so that one
// record keeps the order of every query: the test fills the main and the animal lists (it owns
// the nodes); nearest-node and id look-ups answer over those lists as the level does, routes
// come from a real path finder, and every query is recorded. The route-based choices of camp,
// robber target and animal destination are answers the test sets.
#include <string>
#include <vector>

#include "game/world/roles/CRouteMeasureQueries.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CPathFinder.h"
#include "game/world/route/WayPointLists.h"

namespace testsupport {

class FakeLevelRoutes : public CWayGraphQueries, public CRouteMeasureQueries {
public:
    struct Nearest {
        std::string name; // the query: FindNearestWayPoint, PickRandomAnimalDestination, ...
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
    };
    struct PathQuery {
        CWayPoint* start = nullptr;
        CWayPoint* goal = nullptr;
        bool allowBlocked = false;
    };
    struct CampQuery {
        CWayPoint* wayPoint = nullptr;
        bool wantsLength = false;
        bool allowBlocked = false;
        bool anyStateCamp = false;
        bool heroFlag = false;
    };

    // CWayGraphQueries.
    const std::vector<CWayPoint*>& GetAnimalWayPoints() const override { return animalWayPoints; }
    bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                  bool allowBlocked) override {
        paths.push_back(PathQuery{start, goal, allowBlocked});
        return pathFinder.FindPath(start, goal, route, allowBlocked);
    }
    CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) override {
        nearest.push_back(Nearest{"FindNearestWayPoint", x, y, radius});
        return ::FindNearestWayPoint(mainWayPoints, x, y, radius, distanceSquared);
    }
    CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) const override {
        nearest.push_back(Nearest{"FindNearestAnimalWayPoint", x, y, radius});
        return ::FindNearestAnimalWayPoint(animalWayPoints, x, y, radius);
    }
    CWayPoint* FindWayPointById(int id) const override {
        idsAsked.push_back(id);
        return ::FindWayPointById(mainWayPoints, id);
    }

    // CRouteMeasureQueries.
    CWayPoint* PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) override {
        nearest.push_back(Nearest{"PickRandomAnimalDestination", x, y, minimumDistanceSquared});
        return animalDestination;
    }
    bool FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                         bool heroFlag) override {
        campQueries.push_back(CampQuery{wayPoint, length != nullptr, allowBlocked, anyStateCamp, heroFlag});
        if (length && routeToCamp)
            *length = routeToCampLength;
        return routeToCamp;
    }
    CInteractionObj* FindClosestCampByRoute(float x, float y, std::vector<CWayPoint*>* route) override {
        nearest.push_back(Nearest{"FindClosestCampByRoute", x, y, 0.0f});
        if (route && closestCamp)
            *route = closestCampRoute;
        return closestCamp;
    }
    CInteractionObj* PickRobberTarget(const RobberTargetQuery& query) override {
        robberTargetQueries.push_back(query);
        return robberTarget;
    }

    // The graphs (nodes owned by the test) and the path finder the routes come from.
    std::vector<CWayPoint*> mainWayPoints;
    std::vector<CWayPoint*> animalWayPoints;
    CPathFinder pathFinder;

    // Answers.
    CWayPoint* animalDestination = nullptr;
    bool routeToCamp = true;
    float routeToCampLength = 0.0f;
    CInteractionObj* closestCamp = nullptr;
    std::vector<CWayPoint*> closestCampRoute;
    CInteractionObj* robberTarget = nullptr;

    // Recorded queries (also by the const look-ups).
    mutable std::vector<Nearest> nearest;
    std::vector<PathQuery> paths;
    mutable std::vector<int> idsAsked;
    std::vector<CampQuery> campQueries;
    std::vector<RobberTargetQuery> robberTargetQueries;
};

} // namespace testsupport
