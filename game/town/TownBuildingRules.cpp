/*
 * Answers the three questions about a building's level limits through one shared template, which
 * looks up the building's settings and compares the active profile's next level id with the field
 * that the caller picks by pointer to member.
 */
#include "game/town/TownBuildingRules.h"

#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/tuning/GameSettings.h"

namespace {

template <typename Member> bool NextLevelIsBeyond(const std::string& name, Member member) {
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile == nullptr)
        return false;
    auto found = gTownBuildingsSettings.find(name);
    if (found == gTownBuildingsSettings.end())
        return false;
    // The comparison is strict: with 5 in the record, a next level id of 5 gives false and 6 gives
    // true.
    return profile->GetNextLevelId() > found->second.*member;
}

} // namespace

bool IsTownBuildingAvailable(const std::string& name) {
    return NextLevelIsBeyond(name, &CTownBuildingSettings::availableAfterLevelId);
}

bool CanTownBuildingUpgrade(const std::string& name) {
    return NextLevelIsBeyond(name, &CTownBuildingSettings::canBeUpgradedAfterLevelId);
}

bool CanTownBuildingUpgradeToLevel2(const std::string& name) {
    return NextLevelIsBeyond(name, &CTownBuildingSettings::canBeUpgradedToLevel2AfterLevelId);
}
