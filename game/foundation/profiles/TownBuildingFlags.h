#pragma once
// Whether the active profile's town has a building standing or upgraded: its flag
// building_builded_, building_upgraded_ or building_upgraded_to_level_2_ followed by the
// building name is exactly "yes". False without an active profile.
#include <string>

bool IsTownBuildingBuilt(const std::string& name);
bool IsTownBuildingUpgraded(const std::string& name);
bool IsTownBuildingUpgradedToLevel2(const std::string& name);
