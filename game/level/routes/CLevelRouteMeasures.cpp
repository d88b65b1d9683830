/*
 * Answers questions of reach and distance over the way graph: which worker, use point, order
 * target, camp or robber target suits a request. Two measures are in use. GetRouteLength gives the
 * path length between two way points, and RouteCostFrom gives a sum of squared distances between
 * two places, so results of one must not be compared with the other. Both let FindPath write into
 * the shared member route_, which the next search overwrites, so a route that has to last is
 * copied out. Most checks of reach aim at the goal chosen by FindCampGoal.
 */
#include "game/level/routes/CLevelRouteMeasures.h"

#include <cmath>
#include <cstddef>

#include "game/foundation/geometry/NodePathLength.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/level/population/CPersonList.h"
#include "game/level/stock/CLyingItems.h"
#include "game/level/structures/CStructureLists.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/interaction/InteractionPoints.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

namespace {

// The tutorial level has no route checks: every target counts as reachable there.
constexpr int kTutorialLevelId = 0;

// Left squared to save the root, so limits compared with it must be squared too.
float SquaredDistance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return dx * dx + dy * dy;
}

// The object's way points and use points pair up one to one.
bool HasPairedUsePoints(const CInteractionObj& object) {
    // The choosers below index workPoints with a position found in useWayPoints, so lists of
    // unequal length are refused before either is read.
    return object.useWayPoints.size() == object.workPoints.size();
}

} // namespace

CLevelRouteMeasures::CLevelRouteMeasures(CWayGraphQueries& graphs, const Level& level)
    : graphs_(graphs), level_(level) {}

// A null way point fails even in the tutorial level. There, success comes back without writing
// length, so the caller has to give it a starting value.
bool CLevelRouteMeasures::FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked,
                                          bool anyStateCamp, bool heroFlag) {
    if (!wayPoint)
        return false;
    if (level_.status.GetLevelId() == kTutorialLevelId)
        return true;
    return GetRouteLength(wayPoint, FindCampGoal(anyStateCamp, heroFlag), length, allowBlocked);
}

float CLevelRouteMeasures::GetRouteCost(float x1, float y1, float x2, float y2,
                                        std::vector<CWayPoint*>* route) {
    return RouteCostFrom(graphs_.FindNearestWayPoint(x1, y1, kOrderRadius, nullptr), x1, y1, x2, y2, route);
}

CPerson* CLevelRouteMeasures::FindNearestFreeWorker(float x, float y) {
    // Every cost is measured from (x, y): its way point is looked up once.
    CWayPoint* start = graphs_.FindNearestWayPoint(x, y, kOrderRadius, nullptr);
    // The first free worker is taken whatever his cost, even kNoRouteCost, so a worker without a
    // route is still returned when nobody is cheaper. The strict comparison keeps the earlier
    // worker on a tie.
    CPerson* best = nullptr;
    float bestCost = 0.0f;
    for (CPerson* person : level_.persons.GetPersons()) {
        if (!person || !person->IsWorker() || person->Orders().IsUncounted() || person->IsBusy(false))
            continue;
        // Without a start no worker costs less than the first.
        if (!start)
            return person;
        const float cost =
            RouteCostFrom(start, x, y, person->GetPosition().x, person->GetPosition().y, nullptr);
        if (!best || cost < bestCost) {
            best = person;
            bestCost = cost;
        }
    }
    return best;
}

CWayPoint* CLevelRouteMeasures::FindWayPointNearestCamp(CInteractionObj* object, bool allowBlocked) {
    if (!object)
        return nullptr;
    const bool anyReachable = level_.status.GetLevelId() == kTutorialLevelId;
    // The goal is the same for all way points, so it is looked up once. When it is null,
    // GetRouteLength refuses every point and the result is null.
    CWayPoint* goal = anyReachable ? nullptr : FindCampGoal(false, object->servedByMainHero);
    CWayPoint* best = nullptr;
    float bestLength = 0.0f;
    for (CWayPoint* wayPoint : object->useWayPoints) {
        if (!wayPoint)
            continue;
        // Every way point is as near as any other where all are reachable.
        float length = 0.0f;
        if (!anyReachable && !GetRouteLength(wayPoint, goal, &length, allowBlocked))
            continue;
        // In the tutorial level each length stays 0, so the first way point that is not null wins.
        if (!best || length < bestLength) {
            best = wayPoint;
            bestLength = length;
        }
    }
    return best;
}

// Measures from where the person stands rather than from the camp, and makes no exception for the
// tutorial level: a real path is needed there too. usePoint is written only when a way point is
// returned.
CWayPoint* CLevelRouteMeasures::ChooseWayPointForPerson(CInteractionObj* object, CPerson* person,
                                                        CVector2* usePoint, bool allowBlocked) {
    if (!object || !person || !HasPairedUsePoints(*object))
        return nullptr;
    CWayPoint* start =
        graphs_.FindNearestWayPoint(person->GetPosition().x, person->GetPosition().y, kPersonRadius, nullptr);
    if (!start)
        return nullptr;
    CWayPoint* best = nullptr;
    size_t bestIndex = 0;
    float bestLength = 0.0f;
    for (size_t i = 0; i < object->useWayPoints.size(); ++i) {
        float length = 0.0f;
        if (!GetRouteLength(start, object->useWayPoints[i], &length, allowBlocked))
            continue;
        if (!best || length < bestLength) {
            best = object->useWayPoints[i];
            // The index is remembered because the matching work point sits at the same place in
            // the other list.
            bestIndex = i;
            bestLength = length;
        }
    }
    if (best && usePoint)
        *usePoint = object->workPoints[bestIndex];
    return best;
}

// Picks where the next person sent to the object should stand, by one of three rules: nearest to
// the camp for a job of one worker, the first free point for a long construction, otherwise the
// reachable point numbered personsSent. Null means no point fits, and usePoint is then left alone.
CWayPoint* CLevelRouteMeasures::ChooseOrderWayPoint(CInteractionObj* object, CVector2* usePoint,
                                                    int personsSent) {
    if (!object || !HasPairedUsePoints(*object))
        return nullptr;
    const std::vector<CWayPoint*>& wayPoints = object->useWayPoints;
    const bool anyReachable = level_.status.GetLevelId() == kTutorialLevelId;
    CWayPoint* goal = anyReachable ? nullptr : FindCampGoal(false, object->servedByMainHero);
    // In the tutorial level the length is not written, so callers that compare lengths set it to 0
    // first. Blocked paths do not count as reachable here.
    const auto reachable = [&](CWayPoint* wayPoint, float* length) {
        return wayPoint && (anyReachable || GetRouteLength(wayPoint, goal, length, false));
    };
    const auto choose = [&](size_t index) {
        if (usePoint)
            *usePoint = object->workPoints[index];
        return wayPoints[index];
    };
    // A negative number would never equal the count of points seen below, and no point would be
    // found.
    if (personsSent < 0)
        personsSent = 0;

    // A one-worker job nobody heads for yet: the point nearest the camp.
    if (object->GetWorkersForState() == 1 && personsSent == 0) {
        bool found = false;
        size_t bestIndex = 0;
        float bestLength = 0.0f;
        for (size_t i = 0; i < wayPoints.size(); ++i) {
            float length = 0.0f;
            if (!reachable(wayPoints[i], &length))
                continue;
            if (!found || length < bestLength) {
                found = true;
                bestIndex = i;
                bestLength = length;
            }
        }
        return found ? choose(bestIndex) : nullptr;
    }

    // A long construction: a free point, else persons share the last reachable one.
    if (object->IsLongConstruction()) {
        bool found = false;
        size_t lastIndex = 0;
        for (size_t i = 0; i < wayPoints.size(); ++i) {
            if (!reachable(wayPoints[i], nullptr))
                continue;
            const CVector2& point = object->workPoints[i];
            if (!level_.persons.IsUsePointTaken(point.x, point.y, object))
                return choose(i);
            // Reached only for a reachable point that is taken, so lastIndex ends at the last of
            // these and is used when no free one turns up.
            found = true;
            lastIndex = i;
        }
        return found ? choose(lastIndex) : nullptr;
    }

    // Persons sent one after another spread over the reachable points in list order.
    int reachableSeen = 0;
    for (size_t i = 0; i < wayPoints.size(); ++i) {
        if (!reachable(wayPoints[i], nullptr))
            continue;
        // With A and C reachable and B cut off, personsSent 0 gives A and 1 gives C; 2 finds
        // nothing, so a person beyond the number of reachable points gets no place.
        if (reachableSeen == personsSent)
            return choose(i);
        ++reachableSeen;
    }
    return nullptr;
}

// Searches buildings first, then active producers, and stops at the first that can take an order.
// An empty kindName matches any kind and also allows the fallback to a lying item. In that case
// object stays null, just as when nothing is found, so a null object does not mean that the
// position is useless.
CVector2 CLevelRouteMeasures::FindOrderableObject(const std::string& kindName, CInteractionObj** object,
                                                  bool checkPrice) {
    if (object)
        *object = nullptr;
    const auto orderable = [&](CInteractionObj& candidate, bool askPrice) {
        if (!kindName.empty() && candidate.GetKindName() != kindName)
            return false;
        // Scratch only: the test needs to know that some way point exists for a first person, not
        // where it lies.
        CVector2 point;
        return candidate.CanAcceptOrder(/*checkPrice=*/askPrice, /*acceptIdle=*/false,
                                        /*showShortage=*/false) &&
               ChooseOrderWayPoint(&candidate, &point, 0);
    };
    const auto found = [&](CInteractionObj& candidate) {
        if (object)
            *object = &candidate;
        return candidate.position;
    };
    for (CBuilding* building : level_.structures.GetBuildings())
        if (building && orderable(*building, checkPrice))
            return found(*building);
    // Producers are asked without the price check, whatever checkPrice says.
    for (CResourceProducer* producer : level_.structures.GetProducers())
        if (producer && producer->IsActive() && orderable(*producer, false))
            return found(*producer);

    CVector2 position;
    if (kindName.empty() && level_.items.GetFirstItemPosition(position))
        return position;
    return CVector2();
}

// Draws way points at random until one is far enough away and can be reached, giving up after
// kAnimalDestinationTries. Failed draws use up tries as well, so null can come back although a
// fitting way point exists.
CWayPoint* CLevelRouteMeasures::PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) {
    const std::vector<CWayPoint*>& nodes = graphs_.GetAnimalWayPoints();
    if (nodes.size() < 2)
        return nullptr;
    CWayPoint* start = graphs_.FindNearestAnimalWayPoint(x, y, kAnimalRadius);
    if (!start)
        return nullptr;
    const int count = static_cast<int>(nodes.size());
    for (int attempt = 0; attempt < kAnimalDestinationTries; ++attempt) {
        // A replayed recording may hold any number; one outside the list is a failed draw.
        const int index = CRandomSource::Get().RecordedRandomInt(count);
        if (index < 0 || index >= count)
            continue;
        CWayPoint* node = nodes[static_cast<size_t>(index)];
        // The limit is squared: with 10000, a node 60 across and 80 down gives 3600 + 6400 = 10000
        // and is just far enough, while anything under 100 units away is rejected.
        if (!node || SquaredDistance(x, y, node->x, node->y) < minimumDistanceSquared)
            continue;
        if (graphs_.FindPath(start, node, route_, false))
            return node;
    }
    return nullptr;
}

// Takes the first camp in building order, not the nearest. Without anyState, a camp that is not
// built is passed over.
CBuilding* CLevelRouteMeasures::FindCamp(bool anyState) const {
    for (CBuilding* building : level_.structures.GetBuildings())
        if (building && CBuildingKind::Of(building->GetKindName()).camp && (anyState || building->IsBuilt()))
            return building;
    return nullptr;
}

// Gives the way point that stands for home in the checks of reach. Persons are consulted only when
// there is no camp: the first one who can be reassigned and fits heroFlag, the main hero or a
// counted worker, lends the way point near him. A camp's own answer is final, even if it is null.
CWayPoint* CLevelRouteMeasures::FindCampGoal(bool anyStateCamp, bool heroFlag) {
    if (CBuilding* camp = FindCamp(anyStateCamp))
        return FirstUseWayPoint(camp);
    for (CPerson* person : level_.persons.GetPersons()) {
        if (!person || !person->CanBeReassigned())
            continue;
        const bool stand =
            heroFlag ? person->IsMainHero() : person->IsWorker() && !person->Orders().IsUncounted();
        if (stand)
            return graphs_.FindNearestWayPoint(person->GetPosition().x, person->GetPosition().y,
                                               kPersonRadius, nullptr);
    }
    return nullptr;
}

// Takes the start way point ready made so that a caller comparing many goals looks it up once. x1
// and y1 are still needed for the stretch from the place itself to the first node of the route.
float CLevelRouteMeasures::RouteCostFrom(CWayPoint* start, float x1, float y1, float x2, float y2,
                                         std::vector<CWayPoint*>* route) {
    CWayPoint* goal = start ? graphs_.FindNearestWayPoint(x2, y2, kOrderRadius, nullptr) : nullptr;
    if (!start || !goal || !graphs_.FindPath(start, goal, route_, false) || route_.empty()) {
        // Emptied on failure so that a caller reusing one vector does not keep the route of an
        // earlier search.
        if (route)
            route->clear();
        return kNoRouteCost;
    }
    // From (0,0) to (10,0) over nodes at 3 and 7 the cost is 9 + 9 + 16 = 34. A further node at 5
    // would make it 9 + 9 + 4 + 4 = 26, so closely spaced nodes lower the cost of the same way: it
    // ranks routes but is no distance.
    float cost = SquaredDistance(x1, y1, route_.front()->x, route_.front()->y) +
                 SquaredDistance(x2, y2, route_.back()->x, route_.back()->y);
    for (size_t i = 1; i < route_.size(); ++i)
        cost += SquaredDistance(route_[i - 1]->x, route_[i - 1]->y, route_[i]->x, route_[i]->y);
    if (route)
        *route = route_;
    return cost;
}

// Doubles as the plain test of reach when length is null. A null end or an empty path counts as
// failure, and length is then left as it was.
bool CLevelRouteMeasures::GetRouteLength(CWayPoint* from, CWayPoint* to, float* length, bool allowBlocked) {
    if (!from || !to || !graphs_.FindPath(from, to, route_, allowBlocked) || route_.empty())
        return false;
    if (length)
        *length = GetNodePathLength(route_);
    return true;
}

CInteractionObj* CLevelRouteMeasures::PickRobberTarget(const RobberTargetQuery& query) {
    if (query.person == nullptr)
        return nullptr;
    // The excluded object has two effects: it is never chosen again, and its mere presence
    // switches off the minimum route length below.
    CInteractionObj* current = query.excluded;
    const bool robberTest = query.robberTest;
    const float minimumRouteLength = query.minimumRouteLength;
    CWayPoint* start = graphs_.FindNearestWayPoint(query.person->GetPosition().x,
                                                   query.person->GetPosition().y, kPersonRadius, nullptr);
    // Also covers a person with no way point nearby, since a null start fails this check. A robber
    // cut off from the camp goal gets no target at all.
    if (!FindRouteToCamp(start, nullptr, false, false, false))
        return nullptr;
    std::vector<CInteractionObj*> candidates;
    for (CBuilding* building : level_.structures.GetBuildings())
        candidates.push_back(building);
    for (CResourceProducer* producer : level_.structures.GetProducers())
        candidates.push_back(producer);
    std::vector<CInteractionObj*> accepted;
    for (CInteractionObj* candidate : candidates) {
        // The lists are copied above without a null check, so empty entries are dropped here.
        if (!candidate || !candidate->CanBeRobberTarget(robberTest) || candidate == current)
            continue;
        // Only the first way point is tested; an object reachable solely through its other points
        // is not a candidate.
        if (candidate->useWayPoints.empty() || !candidate->useWayPoints.front())
            continue;
        float length = 0.0f;
        if (!GetRouteLength(start, candidate->useWayPoints.front(), &length, false))
            continue;
        // The minimum keeps a fresh robber from raiding right next to where it appeared; a
        // robber that has robbed before may turn to anything near.
        if (!current && minimumRouteLength > 0.0f && length < minimumRouteLength)
            continue;
        accepted.push_back(candidate);
    }
    if (accepted.empty())
        return nullptr;
    // A single candidate is returned without drawing, so no recorded random number is used up.
    if (accepted.size() == 1)
        return accepted.front();
    const int drawn = CRandomSource::Get().RecordedRandomInt(static_cast<int>(accepted.size()));
    // A generator answering outside its bound must not index past the list.
    if (drawn < 0 || static_cast<size_t>(drawn) >= accepted.size())
        return accepted.front();
    return accepted[static_cast<size_t>(drawn)];
}

// Compares camps by the squared cost of GetRouteCost, measured to each camp's first work point.
// The first standing camp is accepted at any cost, so a camp can be returned with an empty route
// when no way leads to it; callers that need a path must look at the route too.
CInteractionObj* CLevelRouteMeasures::FindClosestCampByRoute(float x, float y,
                                                             std::vector<CWayPoint*>* route) {
    CBuilding* best = nullptr;
    float bestCost = 0.0f;
    std::vector<CWayPoint*> candidateRoute;
    std::vector<CWayPoint*> bestRoute;
    for (CBuilding* building : level_.structures.GetBuildings()) {
        if (!building || !building->IsCampStanding() || building->workPoints.empty())
            continue;
        const CVector2 goal = building->workPoints.front();
        const float cost = GetRouteCost(x, y, goal.x, goal.y, &candidateRoute);
        if (!best || cost < bestCost) {
            best = building;
            bestCost = cost;
            // Copied at once because the next camp's search overwrites candidateRoute.
            bestRoute = candidateRoute;
        }
    }
    if (route)
        *route = best ? bestRoute : std::vector<CWayPoint*>();
    return best;
}
