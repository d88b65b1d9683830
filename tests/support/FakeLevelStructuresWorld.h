#pragma once
// A stand-in for the level as its buildings and producers see it: the way point the test hands
// to an obstacle, the pointer on an action button or not, and a record, in order, of what was
// asked for.
#include <string>
#include <vector>

#include "game/level/structures/CLevelStructuresWorld.h"
#include "game/world/buildings/CBuilding.h"

namespace testsupport {

class FakeLevelStructuresWorld : public CLevelStructuresWorld {
public:
    CWayPoint* FindNearestWayPoint(float x, float y, float radius, float*) override {
        calls.push_back("way point near " + Point(x, y) + " within " +
                        std::to_string(static_cast<int>(radius)));
        return wayPoint;
    }
    void AddBuildingOccupantSlot(CBuilding* building) override {
        calls.push_back("slot " + building->GetTypeName());
    }
    std::string GetLevelFileName() override { return "data/levels/level_7.xml"; }
    bool IsMouseOverActionButton() override {
        calls.push_back("pointer on action button?");
        return pointerOnActionButton;
    }

    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    CWayPoint* wayPoint = nullptr;
    bool pointerOnActionButton = false;
    std::vector<std::string> calls;
};

} // namespace testsupport
