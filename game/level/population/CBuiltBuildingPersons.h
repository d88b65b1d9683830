#pragma once
// What every level's persons do when a building is finished (cut-off workers rejoin, the hint
// arrow goes, the persons working there stop, a sheriff house brings its sheriff), asked by the
// level's scripts before the level's own reaction. The level's population implements it.
class CBuilding;

class CBuiltBuildingPersons {
public:
    virtual ~CBuiltBuildingPersons() = default;

    // The building has been finished (null: only the rejoining and the hint arrow).
    virtual void OnBuildingBuilt(CBuilding* building) = 0;
};
