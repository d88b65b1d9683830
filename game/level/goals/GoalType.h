#pragma once
// What a level goal counts, from the word of its type attribute.
#include <string>

enum class GoalType {
    kBuildBuildings = 0,      // "build_n_buildings"
    kCollectResources = 1,    // "collect_n_resources"
    kBuyWorkers = 2,          // "buy_n_workers"
    kFreeWorkers = 3,         // "free_n_workers"
    kProduceFromBuilding = 4, // "produce_resource_from_building"
    // An absent or unknown word: the goal counts nothing and never completes by itself (only
    // the finish-all cheat marks it done), so a misspelt goal keeps the level open visibly
    // instead of winning it.
    kUnknown = -1,
};

// The type of a file word; kUnknown for any other word.
GoalType GoalTypeFromWord(const std::string& word);
