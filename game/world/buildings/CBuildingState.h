#pragma once
// Where a building is in its life; the numbers are those the level board and the persons
// compare with.
enum CBuildingState : int {
    kBuildingPlace = 0,
    kBuildingConstruction = 1,
    kBuildingBroken = 2,
    kBuildingRepair = 3,
    kBuildingStay = 4,
    kBuildingWork = 5,
    kBuildingCycleEnd = 6,
    kBuildingWaiting = 7,
    kBuildingUpgrade = 8,
};
