#pragma once
// A stand-in for the level as its population sees it beyond the roles and the structures: no
// scene objects, a hire progress the test sets, and a record, in order, of what was asked for.
#include <string>
#include <vector>

#include "game/level/population/CPopulationWorld.h"

namespace testsupport {

class FakePopulationWorld : public CPopulationWorld {
public:
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return sceneObjects; }
    void TakeOutSceneObject(Ruba::CDrawableObject* /*object*/) override { calls.push_back("take out"); }
    float GetWorkerHireProgress() override { return hireProgress; }
    CPerson* FindFreeWorkerNearest(float /*x*/, float /*y*/) override { return nullptr; }
    void HideHintArrow() override { calls.push_back("hide arrow"); }

    float hireProgress = 0.0f;
    std::vector<Ruba::CDrawableObject*> sceneObjects;
    std::vector<std::string> calls;
};

} // namespace testsupport
