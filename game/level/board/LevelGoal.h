#pragma once
// One goal of a level as its file describes it, with the place it takes on the task panel.
// The counting of goals keeps its own state beside these values.
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"

enum class GoalType {
    kBuildBuildings = 0,      // "build_n_buildings"
    kCollectResources = 1,    // "collect_n_resources"
    kBuyWorkers = 2,          // "buy_n_workers"
    kFreeWorkers = 3,         // "free_n_workers"
    kProduceFromBuilding = 4, // "produce_resource_from_building"
    kUnknown = -1,            // absent or another word: the goal counts nothing
};

struct LevelGoal {
    GoalType type = GoalType::kUnknown;
    int needCount = 0;
    // A building type or resource name; empty for the worker goals.
    std::string needName;
    int needUpgradeLevel = 1;
    bool enabled = true;
    // 1-based indexes of the goals this goal enables when it is done.
    std::vector<int> enableLevelTaskIds;
    std::string startDialogXml;
    // The game text that is the goal's text format; 0 for none.
    int textId = 0;
    std::u16string text;

    // Task panel: current and target position, the hit rectangle and the fade.
    CVector2 position;
    CVector2 targetPosition;
    IntRect hitRect;
    float alpha = 0.0f;
    bool done = false;
    int progress = 0;

    // The goal type of a file word; kUnknown for any other word.
    static GoalType TypeFromWord(const std::string& word);
};
