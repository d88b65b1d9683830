#pragma once
// The level's route-based choices as the world objects ask them: whether a way point has a
// route to the camp, the standing camp nearest by route, what an idle robber goes for and where
// an ambient animal roams next. The level's route measures answer them.
#include <vector>

class CInteractionObj;
class CPerson;
class CWayPoint;

class CRouteMeasureQueries {
public:
    // What PickRobberTarget looks for.
    struct RobberTargetQuery {
        CPerson* person = nullptr;
        // Not offered (the last target); null for none.
        CInteractionObj* excluded = nullptr;
        // Passed to each candidate's CanBeRobberTarget.
        bool robberTest = false;
        // With nothing excluded, candidates nearer by route than this are dropped; 0 for none.
        float minimumRouteLength = 0.0f;
    };

    virtual ~CRouteMeasureQueries() = default;

    // A route joins the node and the camp (length written when asked and searched).
    virtual bool FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                                 bool heroFlag) = 0;
    // The standing camp with the shortest route from (x, y), or null; its route copied out
    // when asked. The camp is a building; persons use it through its interaction interface
    // (and its shelter interface), so the answer is that interface.
    virtual CInteractionObj* FindClosestCampByRoute(float x, float y, std::vector<CWayPoint*>* route) = 0;
    // A building or producer the query's person can reach and may rob, or null (also for no
    // person).
    virtual CInteractionObj* PickRobberTarget(const RobberTargetQuery& query) = 0;
    // An animal node at least sqrt(minimumDistanceSquared) away that can be reached from the
    // animal node nearest (x, y), drawn at random; null when none was found.
    virtual CWayPoint* PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) = 0;
};
