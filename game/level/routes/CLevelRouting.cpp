#include "game/level/routes/CLevelRouting.h"

#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/stock/CLevelStock.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/roles/CLevelStatus.h"

const std::vector<CWayPoint*>& CLevelRouting::GetMainWayPoints() {
    return parts_.graphs.GetMainWayPoints();
}

const std::vector<CWayPoint*>& CLevelRouting::GetAnimalWayPoints() {
    return parts_.graphs.GetAnimalWayPoints();
}

bool CLevelRouting::FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                             bool allowBlocked) {
    return parts_.graphs.FindPath(start, goal, route, allowBlocked);
}

CWayPoint* CLevelRouting::FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) {
    return parts_.graphs.FindNearestWayPoint(x, y, radius, distanceSquared);
}

CWayPoint* CLevelRouting::FindNearestAnimalWayPoint(float x, float y, float radius) {
    return parts_.graphs.FindNearestAnimalWayPoint(x, y, radius);
}

CWayPoint* CLevelRouting::FindWayPointById(int id) {
    return parts_.graphs.FindWayPointById(id);
}

CWayPoint* CLevelRouting::PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) {
    return parts_.measures.PickRandomAnimalDestination(x, y, minimumDistanceSquared);
}

bool CLevelRouting::FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                                    bool heroFlag) {
    return parts_.measures.FindRouteToCamp(wayPoint, length, allowBlocked, anyStateCamp, heroFlag);
}

CInteractionObj* CLevelRouting::FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) {
    return parts_.measures.FindClosestCampByRoute(x, y, route);
}

CInteractionObj* CLevelRouting::FindNearestWorkplace(const WorkplaceQuery& query) {
    if (query.person == nullptr)
        return nullptr;
    return parts_.measures.PickRobberTarget(*query.person, query.excluded, query.robberTest,
                                            query.minimumRouteLength);
}

int CLevelRouting::GetLevelId() {
    return parts_.status.GetLevelId();
}

const std::vector<CBuilding*>& CLevelRouting::GetBuildings() {
    return parts_.structures.GetBuildings();
}

const std::vector<CResourceProducer*>& CLevelRouting::GetResourceProducers() {
    return parts_.structures.GetProducers();
}

const std::vector<CPerson*>& CLevelRouting::GetPersons() {
    return parts_.population.GetPersons();
}

bool CLevelRouting::IsUsePointTaken(float x, float y, CInteractionObj* object) {
    return parts_.population.IsUsePointTaken(x, y, object);
}

bool CLevelRouting::GetFirstSpawnedItemPosition(CVector2& position) {
    return parts_.stock.GetFirstItemPosition(position);
}
