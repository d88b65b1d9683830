/*
 * Gathers the tuning values of one building type in a plain record with no behaviour of its own.
 * The member defaults stand for whatever is not assigned, so a field added here needs a default
 * that suits types which do not mention it.
 */
#pragma once
// One building type of the game tuning ("buildings_settings"); every building copies the
// record of its type when it is made.
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CBuildingAction.h"
#include "game/foundation/tuning/ResourceAmount.h"

struct CBuildingSettings {
    ResourceAmount buildCost;
    ResourceAmount upgradeCost;
    ResourceAmount repairCost;
    bool interactipable = true;
    bool camp = false;
    bool workerPlacedInside = false;
    bool obstacle = false;
    std::u16string drawName;
    std::u16string brokenDrawName;
    int research = 0;
    // The cost panel's caption; a type without its own, listed in the file or not, gets the
    // game text kDefaultBuildActionText.
    std::u16string buildActionString;
    // One constant for the whole struct, not a value stored in each record.
    static constexpr int kDefaultBuildActionText = 100;
    std::string levelGoalName;
    int workersToBuildCount = 1;
    // The three times start at -1, which no real duration can equal, so an unassigned time can be
    // told from a time of 0.
    float upgradeTime = -1.0f;
    float buildTime = -1.0f;
    float repairTime = -1.0f;
    std::string selectionSound;
    std::string startWorkSound;
    std::string wasBuildedSound;
    // Unlike the three sounds above, this one has a default name instead of an empty one.
    std::string emptySound = "sounds/building_empty";
    CVector2 spawnResourceShift{0.0f, 0.0f};
    int buildCountToBuild = 1;
    float spawnLeadTime = 0.0f;
    float produceTime = 25.0f;
    std::string resourceName;
    int resourceCount = 25;
    // The second resource starts with no name and a count of 0, while the first starts with a
    // count of 25.
    std::string resourceName2;
    int resourceCount2 = 0;
    int spawnResourceBatchCount = 1;
    bool canBeSelectedWhenBuilded = true;
    // Both interaction names start out the same; assigning one does not change the other.
    std::string buildInteractionName = "build_building";
    std::string interactionName = "build_building";
    std::string spawnResourceWhenBuildedName;
    int spawnResourceWhenBuildedCount = 0;
    // -1 cannot be a real count, so it stays distinct from 0.
    int spawnResourceCountBeforeEmpty = -1;
    bool drawResCountWhenProduce = true;
    CVector2 produceProgressDrawShift{-1.0f, -1.0f};
    CVector2 buildProgressDrawShift{-1.0f, -1.0f};
    // Held by value: copying the record copies the list, and changes to a copy do not reach the
    // type's own record.
    std::vector<CBuildingAction> actionButtons;
    bool drawProduceInfo = true;
    int resourceConcentrateCount = 0;
    std::string resourceConcentrateName;
    bool applayBuildTimeToBuildAnim = true;
    bool drawBuildedBoardOverMouse = true;
    bool longTimeBuildingProcces = false;
    float longTimeBuildingAliquotVal = 5.0f;
    bool canBeRobberTarget = false;
    int cursorType = 4;
    int notBuildedCursorType = 2;
    bool applayForceInteractionDirOnBuildInteraction = false;
};
