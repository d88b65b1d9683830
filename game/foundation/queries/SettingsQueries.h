#pragma once
// Yes/no and number queries over the game tuning, partly combined with the active profile.
#include <string>

struct CLoadScreenTip;

// The number of town inhabitants for the active profile's built plus upgraded buildings,
// interpolated in the "town_persons_count" table; 5 without a table.
int GetTownPersonsCount();
// The building is listed with an upgrade level at or below the level id.
bool HasBuildingUpgradeLevel(const std::string& buildingName, int levelId);
bool HasResourceProducerSettings(const std::string& producerName);
// The active profile's next level id is above the building's available / upgrade / second
// upgrade level; false without the building's record or an active profile.
bool IsTownBuildingAvailable(const std::string& name);
bool CanTownBuildingUpgrade(const std::string& name);
bool CanTownBuildingUpgradeToLevel2(const std::string& name);
bool IsTownObjectListed(const std::string& name);
// Listed, and the building count has reached its building_count_to_enable.
bool IsTownObjectEnabled(const std::string& name, int buildingCount);
// The tip forced for the level, else one of the unforced tips available at it (drawn with
// the recorded random numbers when there are several); null when none fits.
const CLoadScreenTip* ChooseLoadScreenTip(int levelId);
