#pragma once
// What the maker of the level's buildings and producers asks of the rest of the level: the way
// point an obstacle blocks, the occupant slot of each new building, and the level file's name
// for its warnings. The level board implements it.
#include <string>

class CBuilding;
class CWayPoint;

class CStructureMakerWorld {
public:
    virtual ~CStructureMakerWorld() = default;

    // The way point nearest (x, y) within radius, or null.
    virtual CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    // The new building gets its place among the occupied buildings.
    virtual void AddBuildingOccupantSlot(CBuilding* building) = 0;
    virtual std::string GetLevelFileName() = 0;
};
