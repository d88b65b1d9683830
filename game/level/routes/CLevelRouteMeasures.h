#pragma once
// The level's route measures over its main way-point graph: whether and how far a way point
// lies from the camp, route lengths and costs, which use point of an object the next person
// sent there takes, the free worker nearest by route, the object a tutorial arrow points at
// and where an ambient animal roams next. Orders run them on every click, so nothing is
// cached between calls: each answer reflects the graph's blocked and disabled flags now. It
// answers the world objects' route-measure questions itself.
//
// Every search ends: a measure that finds nothing answers none (null, false or the no-route
// cost) and loops only over the lists it was given.
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/level/population/CFreeWorkerSearch.h"
#include "game/world/roles/CRouteMeasureQueries.h"

class CBuilding;
class CInteractionObj;
class CLevelStatus;
class CLyingItems;
class CPerson;
class CPersonList;
class CStructureLists;
class CWayGraphQueries;
class CWayPoint;

class CLevelRouteMeasures : public CFreeWorkerSearch, public CRouteMeasureQueries {
public:
    // Radius of the way point taken for a person's start and for a target point when an order
    // is sent.
    static constexpr float kOrderRadius = 100.0f;
    // Radius of the way point nearest a person when a route is measured from it.
    static constexpr float kPersonRadius = 250.0f;
    // Radius of the animal way point nearest an animal.
    static constexpr float kAnimalRadius = 150.0f;
    // GetRouteCost's answer when there is no route.
    static constexpr float kNoRouteCost = 999999.0f;
    // Draws before PickRandomAnimalDestination gives up.
    static constexpr int kAnimalDestinationTries = 25;

    // What the measures read besides the graphs, each of the part of the level that keeps it.
    struct Level {
        CLevelStatus& status;        // the level id
        CStructureLists& structures; // the buildings and producers in the level file's order
        CPersonList& persons;        // the persons in the level's order and their use points
        CLyingItems& items;          // the resource items lying on the level
    };

    // graphs and the level's parts outlive the measures; nothing here changes them.
    CLevelRouteMeasures(CWayGraphQueries& graphs, const Level& level);
    CLevelRouteMeasures(const CLevelRouteMeasures&) = delete;
    CLevelRouteMeasures& operator=(const CLevelRouteMeasures&) = delete;

    // Whether a route joins the way point and the camp: the first built building of kind
    // "camp" (any state with anyStateCamp), its first use way point. Without such a camp the
    // goal is the way point nearest (kPersonRadius) the first assignable main hero (heroFlag)
    // or non-resident worker. False for a null way point or a missing goal; always true on
    // level 0, where length is then not written. length gets the route's length.
    bool FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                         bool heroFlag) override;
    // A path from one way point to the other (a search into route_, whose storage the searches
    // share); length (when given) gets the sum of its links' lengths. False when either is null.
    bool GetRouteLength(CWayPoint* from, CWayPoint* to, float* length, bool allowBlocked);
    // The route cost between two points over the way points nearest each (kOrderRadius; no
    // blocked nodes): the squared lengths of the route's links plus the squared distances from
    // each point to its end node; kNoRouteCost without a route. route (when given) gets the
    // route's nodes, and is emptied when there is none.
    float GetRouteCost(float x1, float y1, float x2, float y2, std::vector<CWayPoint*>* route);

    // The first free, non-resident worker in list order, replaced by each later one whose
    // route cost from (x, y) is strictly smaller; null when no worker is free.
    CPerson* FindNearestFreeWorker(float x, float y) override;
    // Of the object's way points, the one nearest the camp by route (the earlier on a tie);
    // null when none has a route.
    CWayPoint* FindWayPointNearestCamp(CInteractionObj* object, bool allowBlocked);
    // Of the object's way points, the one nearest by route to the way point nearest the
    // person (kPersonRadius); its use point into usePoint. Null when the person has no way
    // point near or none of the object's is reachable.
    CWayPoint* ChooseWayPointForPerson(CInteractionObj* object, CPerson* person, CVector2* usePoint,
                                       bool allowBlocked);
    // The way point, with its use point into usePoint, for the next person sent to the object
    // when personsSent persons (robbers not counted) head for or work at it already: for a
    // one-worker job and nobody sent, the point nearest the camp by route; for a long
    // construction, the first reachable point nobody stands at, else the last reachable one;
    // otherwise the (personsSent + 1)-th reachable point. Null when there is no such point or
    // the object's way points and use points do not pair up.
    CWayPoint* ChooseOrderWayPoint(CInteractionObj* object, CVector2* usePoint, int personsSent);

    // The position of the first building, then the first active resource producer (each in
    // level order), of the kind (any kind when empty) that accepts an order (buildings asked
    // with checkPrice, producers without) and has a way point for the next person sent; the
    // object into object (null when none). With an empty kind and no such object, the first
    // spawned resource item's position; otherwise (0, 0).
    CVector2 FindOrderableObject(const std::string& kindName, CInteractionObj** object, bool checkPrice);

    // Something for an idle robber at the query's person's position to rob (none without a
    // person): of the buildings then the resource producers, in level order, those that agree
    // to be robbed (robberTest), are not the excluded one, have a use way point and a path to
    // it without blocked nodes from the way point nearest the robber (kPersonRadius) and, when
    // nothing is excluded and minimumRouteLength is above 0, lie at least that far along the
    // path. One of them drawn with the recorded generator; null when none qualifies, when no
    // way point is near or when that way point has no route to the camp.
    CInteractionObj* PickRobberTarget(const RobberTargetQuery& query) override;
    // The standing camp (a building with a use position) of the smallest route cost from
    // (x, y) to its first use position; the earlier one in level order on a tie. route (when
    // given) gets the winner's route, and is emptied when there is no standing camp.
    CInteractionObj* FindClosestCampByRoute(float x, float y, std::vector<CWayPoint*>* route) override;

    // An animal way point at least minimumDistanceSquared (squared) from (x, y) that a route
    // without blocked nodes reaches from the animal way point nearest (x, y) (kAnimalRadius),
    // drawn with the recorded generator; null after kAnimalDestinationTries failed draws, or
    // when the graph has fewer than 2 nodes or none near (x, y).
    CWayPoint* PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) override;

private:
    // The first building of kind "camp" that is built (any state with anyState), or null.
    CBuilding* FindCamp(bool anyState) const;
    // Where routes to the camp end; null when there is no such place.
    CWayPoint* FindCampGoal(bool anyStateCamp, bool heroFlag);
    // GetRouteCost with the way point nearest (x1, y1) already looked up (null: none).
    float RouteCostFrom(CWayPoint* start, float x1, float y1, float x2, float y2,
                        std::vector<CWayPoint*>* route);

    CWayGraphQueries& graphs_;
    Level level_;
    // The last search's route, kept so that searches reuse its storage.
    std::vector<CWayPoint*> route_;
};
