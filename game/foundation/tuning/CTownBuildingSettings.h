/*
 * Holds one town building's costs, unlock levels, build time and cursor; the values set here stand
 * for whatever the tuning file leaves out of its entry.
 */
#pragma once
// One town-map building of the game tuning ("town_buildings").
#include <string>

struct CTownBuildingSettings {
    std::string name;
    std::string buildInteractionName = "build_building_down";
    int availableAfterLevelId = 0;
    int canBeUpgradedAfterLevelId = 999;
    int canBeUpgradedToLevel2AfterLevelId = 999;
    int upgradeCost = 1;
    int upgradeCost2 = 1;
    int cost = 1;
    bool obstacle = false;
    std::u16string drawName;
    int notBuildedCursorType = 2; // hammer_2
    float buildTime = 5.0f;
};
