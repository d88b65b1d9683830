#pragma once
// A stand-in for the graphs, structures, population and stock as the level's route measures
// read them: real way points (made and owned here, or added by the test), a real path finder,
// and nearest-node and use-point queries answered over those lists as the level answers them.
// The buildings, producers and persons are the test's (not owned). Path searches, nearest-node
// queries and use-point questions are recorded.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/level/population/CPersonList.h"
#include "game/level/stock/CLyingItems.h"
#include "game/level/structures/CStructureLists.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"
#include "game/world/route/WayPointLists.h"

namespace testsupport {

class FakeRouteMeasureWorld : public CWayGraphQueries,
                              public CStructureLists,
                              public CPersonList,
                              public CLyingItems {
public:
    struct Nearest {
        std::string name; // FindNearestWayPoint or FindNearestAnimalWayPoint
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
    };
    struct PathQuery {
        CWayPoint* start = nullptr;
        CWayPoint* goal = nullptr;
        bool allowBlocked = false;
    };
    struct UsePointQuery {
        float x = 0.0f;
        float y = 0.0f;
        CInteractionObj* object = nullptr;
    };

    // A main (animal) way point owned by the double, appended to the main (animal) list.
    CWayPoint* AddNode(float x, float y, int id) {
        owned_.push_back(std::make_unique<CWayPoint>(x, y, id, nullptr));
        mainWayPoints.push_back(owned_.back().get());
        return owned_.back().get();
    }
    CWayPoint* AddAnimalNode(float x, float y, int id) {
        owned_.push_back(std::make_unique<CWayPoint>(x, y, id, nullptr));
        animalWayPoints.push_back(owned_.back().get());
        return owned_.back().get();
    }
    // Links both ways, as the level's graphs are built.
    static void Link(CWayPoint* a, CWayPoint* b) {
        a->AddNeighbour(b);
        b->AddNeighbour(a);
    }
    // Links the nodes one after another into a chain.
    static void Chain(const std::vector<CWayPoint*>& nodes) {
        for (size_t i = 1; i < nodes.size(); ++i)
            Link(nodes[i - 1], nodes[i]);
    }

    const std::vector<CWayPoint*>& GetAnimalWayPoints() const override { return animalWayPoints; }
    bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                  bool allowBlocked) override {
        if (recording)
            paths.push_back(PathQuery{start, goal, allowBlocked});
        return pathFinder.FindPath(start, goal, route, allowBlocked);
    }
    // The level's rule: the radius is inclusive, of two nodes at one distance the earlier
    // stays, a node closer than 1 ends the scan; 1.0e7 is written when nothing is near.
    CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) override {
        if (recording)
            nearest.push_back(Nearest{"FindNearestWayPoint", x, y, radius});
        return ::FindNearestWayPoint(mainWayPoints, x, y, radius, distanceSquared);
    }
    // The same over the animals' graph; the scan ends within 10.
    CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) const override {
        if (recording)
            nearest.push_back(Nearest{"FindNearestAnimalWayPoint", x, y, radius});
        return ::FindNearestAnimalWayPoint(animalWayPoints, x, y, radius);
    }
    CWayPoint* FindWayPointById(int id) const override { return ::FindWayPointById(mainWayPoints, id); }
    const std::vector<CBuilding*>& GetBuildings() override { return buildings; }
    const std::vector<CResourceProducer*>& GetProducers() override { return producers; }
    const std::vector<CPerson*>& GetPersons() override { return persons; }
    // As the level answers: a person targeting the object is at the point.
    bool IsUsePointTaken(float x, float y, CInteractionObj* object) override {
        if (recording)
            usePointQueries.push_back(UsePointQuery{x, y, object});
        for (CPerson* person : persons)
            if (person && person->GetTarget() == object && person->IsAtPoint(x, y))
                return true;
        return false;
    }
    bool GetFirstItemPosition(CVector2& position) const override {
        if (!hasSpawnedItem)
            return false;
        position = spawnedItemPosition;
        return true;
    }

    std::vector<CWayPoint*> mainWayPoints;   // not owned unless made by AddNode
    std::vector<CWayPoint*> animalWayPoints; // not owned unless made by AddAnimalNode
    CPathFinder pathFinder;

    // The level the test sets up.
    std::vector<CBuilding*> buildings;         // not owned
    std::vector<CResourceProducer*> producers; // not owned
    std::vector<CPerson*> persons;             // not owned
    bool hasSpawnedItem = false;
    CVector2 spawnedItemPosition;

    // Off for benchmarks, whose queries would pile up.
    bool recording = true;
    mutable std::vector<Nearest> nearest; // also by the const animal-graph query
    std::vector<PathQuery> paths;
    std::vector<UsePointQuery> usePointQueries;

private:
    std::vector<std::unique_ptr<CWayPoint>> owned_;
};

} // namespace testsupport
