/*
 * Looks up the global tuning tables and, for the town, measures them against the active profile's
 * progress. The profile is fetched anew on each call, so the answers follow a profile switch. The
 * three building checks share one helper and differ only in the record member they compare. A tip
 * is chosen by gathering the candidates first and drawing a number only when there are several.
 */
#include "game/foundation/queries/SettingsQueries.h"

#include <vector>

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/tuning/GameSettings.h"

namespace {

const CUserProfile* ActiveProfile() {
    return CProfileSource::Get().GetActiveProfile();
}

// The active profile's next level id is above the level the record's member names.
bool NextLevelAbove(const std::string& name, int CTownBuildingSettings::*level) {
    auto found = gTownBuildingsSettings.find(name);
    const CUserProfile* profile = ActiveProfile();
    if (found == gTownBuildingsSettings.end() || !profile)
        return false;
    // The comparison is strict: with a level of 5 the next id must be at least 6, which means that
    // levels 1 to 5 all have a result.
    return profile->GetNextLevelId() > found->second.*level;
}

// The list must not be empty. A single candidate is returned without a draw, so it uses up no
// recorded random number.
const CLoadScreenTip* PickTip(const std::vector<const CLoadScreenTip*>& tips) {
    if (tips.size() == 1)
        return tips.front();
    const int count = static_cast<int>(tips.size());
    int index = CRandomSource::Get().RecordedRandomInt(count);
    // A replay can hand back any number; the tip is always one of the candidates.
    if (index < 0 || index >= count)
        index = 0;
    return tips[static_cast<size_t>(index)];
}

} // namespace

int GetTownPersonsCount() {
    if (gTownPersonsCount.empty())
        return 5;
    const CUserProfile* profile = ActiveProfile();
    // Without a profile the town counts as having 0 buildings and still goes through the table.
    const long long built =
        profile ? static_cast<long long>(profile->CountBuiltBuildings()) + profile->CountUpgradedBuildings()
                : 0;
    // Takes the first pair of neighbouring entries that encloses the count. Between (0, 5) and (4,
    // 8), 2 buildings give a share of 0.5 and 6.5 persons, cut to 6.
    for (size_t i = 0; i + 1 < gTownPersonsCount.size(); ++i) {
        const auto [b0, p0] = gTownPersonsCount[i];
        const auto [b1, p1] = gTownPersonsCount[i + 1];
        if (b0 <= built && built <= b1) {
            // Equal building counts leave nothing to interpolate: the first entry's count.
            if (b1 == b0)
                return p0;
            const float share =
                static_cast<float>(built - b0) / static_cast<float>(static_cast<long long>(b1) - b0);
            const float persons =
                static_cast<float>(p0) + static_cast<float>(static_cast<long long>(p1) - p0) * share;
            return TruncateToInt(persons);
        }
    }
    // Reached when no pair encloses the count, as with one past the last entry or a table of a
    // single entry.
    return gTownPersonsCount.back().second;
}

// The listed level itself already counts here, unlike in the town building checks.
bool HasBuildingUpgradeLevel(const std::string& buildingName, int levelId) {
    auto found = gBuildingUpgradeLevels.find(buildingName);
    return found != gBuildingUpgradeLevels.end() && levelId >= found->second;
}

bool HasResourceProducerSettings(const std::string& producerName) {
    return gResourceProducersSettings.count(producerName) != 0;
}

bool IsTownBuildingAvailable(const std::string& name) {
    return NextLevelAbove(name, &CTownBuildingSettings::availableAfterLevelId);
}

bool CanTownBuildingUpgrade(const std::string& name) {
    return NextLevelAbove(name, &CTownBuildingSettings::canBeUpgradedAfterLevelId);
}

bool CanTownBuildingUpgradeToLevel2(const std::string& name) {
    return NextLevelAbove(name, &CTownBuildingSettings::canBeUpgradedToLevel2AfterLevelId);
}

bool IsTownObjectListed(const std::string& name) {
    return gTownObjectsToEnable.count(name) != 0;
}

bool IsTownObjectEnabled(const std::string& name, int buildingCount) {
    auto found = gTownObjectsToEnable.find(name);
    return found != gTownObjectsToEnable.end() && buildingCount >= found->second.buildingCountToEnable;
}

// The result points into gLoadScreenTips, so it is valid only while that table stays unchanged.
const CLoadScreenTip* ChooseLoadScreenTip(int levelId) {
    std::vector<const CLoadScreenTip*> tips;
    for (const CLoadScreenTip& tip : gLoadScreenTips)
        if (tip.forceLevelId == levelId)
            tips.push_back(&tip);
    // Unforced tips are considered only when none is forced for this level; -1 marks a tip as
    // unforced.
    if (tips.empty()) {
        for (const CLoadScreenTip& tip : gLoadScreenTips)
            if (tip.forceLevelId == -1 && tip.availableLevelId <= levelId)
                tips.push_back(&tip);
    }
    if (tips.empty())
        return nullptr;
    return PickTip(tips);
}
