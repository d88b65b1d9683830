/*
 * Finds a goal's type by its word's place in a table, whose order must therefore match the enum
 * values 0 to 4.
 */
#include "game/level/goals/GoalType.h"

GoalType GoalTypeFromWord(const std::string& word) {
    static const char* const kWords[] = {"build_n_buildings", "collect_n_resources", "buy_n_workers",
                                         "free_n_workers", "produce_resource_from_building"};
    for (int i = 0; i < 5; ++i)
        if (word == kWords[i])
            return static_cast<GoalType>(i);
    return GoalType::kUnknown;
}
