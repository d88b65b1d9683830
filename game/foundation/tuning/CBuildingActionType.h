#pragma once
// The action of a building's action button.
#include <string>

enum CBuildingActionType : int {
    kActionAddWorker = 0,
    kActionRemoveWorker = 1,
    kActionUpgrade = 2,
    kActionBuyFood1 = 3,
    kActionBuyFood2 = 4,
    kActionBuyFood3 = 5,
    kActionBuyWood1 = 6,
    kActionBuyWood2 = 7,
    kActionBuyWood3 = 8,
    kActionBuyCoal1 = 9,
    kActionBuyCoal2 = 10,
    kActionBuyCoal3 = 11,
    kActionBuyWorker = 12,
    kActionNone = 13,
};

// A trade of resources: one of the three sizes of buying food, wood or coal.
constexpr bool IsBuyAction(int action) {
    return action >= kActionBuyFood1 && action <= kActionBuyCoal3;
}

// The type of an exact, case-sensitive button name; any other name is add_worker.
CBuildingActionType GetBuildingActionType(const std::string& name);
