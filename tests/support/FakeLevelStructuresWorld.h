#pragma once
// A stand-in for the level as the maker of its buildings and producers sees it: the way point the
// test hands to an obstacle, and a record, in order, of what was asked for.
#include <string>
#include <vector>

#include "game/level/structures/CStructureMakerWorld.h"
#include "game/world/buildings/CBuilding.h"

namespace testsupport {

class FakeLevelStructuresWorld : public CStructureMakerWorld {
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

    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    CWayPoint* wayPoint = nullptr;
    std::vector<std::string> calls;
};

} // namespace testsupport
