#pragma once
// One action button of a building type ("action_buttons").
#include <string>

#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/ResourceAmount.h"

struct CBuildingAction {
    CBuildingActionType type = kActionAddWorker;
    ResourceAmount cost;
    std::string produceName;
    int produceCount = 0;
    int spawnResourceBatchCount = 1;
};
