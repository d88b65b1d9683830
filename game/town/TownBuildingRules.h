#pragma once
// What the level reached allows in the town: a building is there, or may be upgraded once or
// twice, when the active profile's next level id is greater than the level named in its
// record of the town-building settings. False without an active profile or without a record
// of that name.
#include <string>

bool IsTownBuildingAvailable(const std::string& name);
bool CanTownBuildingUpgrade(const std::string& name);
bool CanTownBuildingUpgradeToLevel2(const std::string& name);
