#include "game/level/routes/CLevelRouting.h"

#include "game/level/routes/CRoutingWorld.h"
#include "game/level/stock/CLevelStock.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelStatus.h"

CLevelRouting::CLevelRouting(CRoutingWorld& world, CLevelStatus& status, CLevelStructures& structures,
                             CLevelStock& stock)
    : world_(world), status_(status), structures_(structures), stock_(stock) {}

void CLevelRouting::BuildWayGraphs() {
    std::vector<Ruba::CDrawableObject*> unlinked;
    for (Ruba::CDrawableObject* object : world_.GetSceneObjects())
        if (object->isWayPointObject && object->linkedIds.empty())
            unlinked.push_back(object);
    // The trace line "Path without links" is not kept.
    for (Ruba::CDrawableObject* object : unlinked)
        world_.TakeOutSceneObject(object);
    graphs_.Build(CLevelWayGraphs::kMainGraph, world_.GetSceneObjects());
    graphs_.Build(CLevelWayGraphs::kAnimalGraph, world_.GetSceneObjects());
    // Both graphs are made: no path object stays in the scene, whatever its number.
    std::vector<Ruba::CDrawableObject*> paths;
    for (Ruba::CDrawableObject* object : world_.GetSceneObjects())
        if (object->isWayPointObject)
            paths.push_back(object);
    for (Ruba::CDrawableObject* object : paths)
        world_.TakeOutSceneObject(object);
}

float CLevelRouting::GetRouteCost(float x1, float y1, float x2, float y2, std::vector<CWayPoint*>* route) {
    return measures_.GetRouteCost(x1, y1, x2, y2, route);
}

bool CLevelRouting::FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                             bool allowBlocked) {
    return graphs_.FindPath(start, goal, route, allowBlocked);
}

CWayPoint* CLevelRouting::FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) {
    return graphs_.FindNearestWayPoint(x, y, radius, distanceSquared);
}

CWayPoint* CLevelRouting::FindNearestAnimalWayPoint(float x, float y, float radius) {
    return graphs_.FindNearestAnimalWayPoint(x, y, radius);
}

CWayPoint* CLevelRouting::FindWayPointById(int id) {
    return graphs_.FindWayPointById(id);
}

CWayPoint* CLevelRouting::PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) {
    return measures_.PickRandomAnimalDestination(x, y, minimumDistanceSquared);
}

bool CLevelRouting::FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                                    bool heroFlag) {
    return measures_.FindRouteToCamp(wayPoint, length, allowBlocked, anyStateCamp, heroFlag);
}

CInteractionObj* CLevelRouting::FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) {
    return measures_.FindClosestCampByRoute(x, y, route);
}

CInteractionObj* CLevelRouting::FindNearestWorkplace(const WorkplaceQuery& query) {
    if (query.person == nullptr)
        return nullptr;
    return measures_.PickRobberTarget(*query.person, query.excluded, query.robberTest,
                                      query.minimumRouteLength);
}

int CLevelRouting::GetLevelId() {
    return status_.GetLevelId();
}

const std::vector<CBuilding*>& CLevelRouting::GetBuildings() {
    return structures_.GetBuildings();
}

const std::vector<CResourceProducer*>& CLevelRouting::GetResourceProducers() {
    return structures_.GetProducers();
}

const std::vector<CPerson*>& CLevelRouting::GetPersons() {
    return world_.GetPersons();
}

bool CLevelRouting::IsUsePointTaken(float x, float y, CInteractionObj* object) {
    return world_.IsUsePointTaken(x, y, object);
}

bool CLevelRouting::GetFirstSpawnedItemPosition(CVector2& position) {
    return stock_.GetFirstItemPosition(position);
}
