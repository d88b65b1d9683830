#pragma once
// One action button of a building type ("action_buttons").
#include <string>

#include "game/foundation/tuning/CBuildingActionType.h"

struct CBuildingAction {
    CBuildingActionType type = kActionAddWorker;
    int goldCost = 0;
    int woodCost = 0;
    int coalCost = 0;
    int foodCost = 0;
    std::string produceName;
    int produceCount = 0;
    int spawnResourceBatchCount = 1;
};
