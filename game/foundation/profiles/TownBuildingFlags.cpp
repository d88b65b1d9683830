/*
 * Joins a fixed prefix and the building name into a flag name and looks it up in the profile
 * active at that moment; nothing is cached, so a profile switch shows at once.
 */
#include "game/foundation/profiles/TownBuildingFlags.h"

#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"

namespace {

bool ActiveFlagIsYes(const std::string& flag) {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    return profile && profile->GetFlag(flag) == "yes";
}

} // namespace

bool IsTownBuildingBuilt(const std::string& name) {
    return ActiveFlagIsYes("building_builded_" + name);
}

bool IsTownBuildingUpgraded(const std::string& name) {
    return ActiveFlagIsYes("building_upgraded_" + name);
}

bool IsTownBuildingUpgradedToLevel2(const std::string& name) {
    return ActiveFlagIsYes("building_upgraded_to_level_2_" + name);
}
