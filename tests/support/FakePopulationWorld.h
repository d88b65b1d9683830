#pragma once
// A stand-in for the level as its population sees it: no scene objects and no buildings, way
// points the test hands over by id, a level-completed flag the test sets, and a record, in
// order, of what was asked for.
#include <map>
#include <string>
#include <vector>

#include "game/level/population/CPopulationWorld.h"

namespace testsupport {

class FakePopulationWorld : public CPopulationWorld {
public:
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return sceneObjects; }
    bool IsBuildingOrProducerObject(const Ruba::CDrawableObject* /*object*/) override { return false; }
    void TakeOutSceneObject(Ruba::CDrawableObject* /*object*/) override { calls.push_back("take out"); }
    const std::vector<CBuilding*>& GetBuildings() override { return buildings; }
    CBuilding* FindBuildingFor(const CInteractionObj* /*object*/) override { return nullptr; }
    bool IsLevelCompleted() override { return levelCompleted; }
    void SetSheriffPresent(bool present) override { calls.push_back(present ? "sheriff" : "no sheriff"); }
    float GetWorkerHireProgress() override { return hireProgress; }
    CWayPoint* FindWayPointById(int id) override {
        calls.push_back("way point " + std::to_string(id));
        auto found = wayPoints.find(id);
        return found == wayPoints.end() ? nullptr : found->second;
    }
    CWayPoint* FindNearestWayPoint(float /*x*/, float /*y*/, float /*radius*/,
                                   float* /*distanceSquared*/) override {
        return nullptr;
    }
    bool FindPath(CWayPoint* /*start*/, CWayPoint* /*goal*/, std::vector<CWayPoint*>& /*route*/,
                  bool /*allowBlocked*/) override {
        return false;
    }
    CPerson* FindFreeWorkerNearest(float /*x*/, float /*y*/) override { return nullptr; }
    bool RemoveFromOrderQueue(CInteractionObj* /*object*/, bool keep, bool /*secondFlag*/) override {
        calls.push_back(keep ? "unqueue keep" : "unqueue");
        return false;
    }
    void HideHintArrow() override { calls.push_back("hide arrow"); }
    void RecountGoalsAt(float x, float y) override {
        calls.push_back("recount " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
    void UpdateWorkerButtons(bool later) override { calls.push_back(later ? "buttons later" : "buttons"); }

    bool levelCompleted = false;
    float hireProgress = 0.0f;
    std::map<int, CWayPoint*> wayPoints;
    std::vector<Ruba::CDrawableObject*> sceneObjects;
    std::vector<CBuilding*> buildings;
    std::vector<std::string> calls;
};

} // namespace testsupport
