/*
 * Maps a button name to its action type by its position in a table.
 */
#include "game/foundation/tuning/CBuildingActionType.h"

#include <cstring>

CBuildingActionType GetBuildingActionType(const std::string& name) {
    // The order must match CBuildingActionType, because the index is cast to it: "upgrade" at
    // index 2 gives kActionUpgrade.
    static const char* const kNames[] = {
        "add_worker", "remove_worker", "upgrade",    "buy_food_1", "buy_food_2", "buy_food_3", "buy_wood_1",
        "buy_wood_2", "buy_wood_3",    "buy_coal_1", "buy_coal_2", "buy_coal_3", "buy_worker"};
    for (int i = 0; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i)
        if (name == kNames[i])
            return static_cast<CBuildingActionType>(i);
    return kActionAddWorker;
}
