/*
 * Holds one player's flags and level results in memory and converts them to and from the profile's
 * XML element. Flags are strings in a map, so a counter such as the stars is parsed, changed and
 * stored as text again on each update. Saving goes through the manager: star changes only ask for
 * a deferred save, while a level result is written at once. Without a manager the profile works
 * the same but asks for no save.
 */
#include "game/foundation/profiles/CUserProfile.h"

#include <climits>

#include "framework/util/StringUtils.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/ProfileNames.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"

namespace {

// The star count is an ordinary flag, so it is saved and loaded with the others, and a SetFlag
// with this name changes it too.
const char kStarsFlag[] = "stars_count";

// Star counts and counters come from the profile file; they saturate instead of overflowing.
int Saturate(long long value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

CUserProfile::CUserProfile(const std::u16string& name, CUserManager* manager)
    : mName(name.empty() ? std::u16string(u"UserName") : name), mManager(manager) {}

// An absent flag and one stored as "" look the same to the caller.
std::string CUserProfile::GetFlag(const std::string& name) const {
    auto found = mFlags.find(name);
    return found == mFlags.end() ? std::string() : found->second;
}

int CUserProfile::GetFlagInt(const std::string& name) const {
    return AtoI(GetFlag(name));
}

void CUserProfile::SetFlag(const std::string& name, const std::string& value, bool save) {
    mFlags[name] = value;
    if (save)
        RequestDeferredSave();
}

// An absent flag parses as 0, so the first call stores "1". The sum is made in long long, so a
// counter at INT_MAX stays there instead of wrapping.
void CUserProfile::IncrementFlag(const std::string& name) {
    SetFlag(name, FormatString("%i", Saturate(static_cast<long long>(GetFlagInt(name)) + 1)), false);
}

int CUserProfile::GetStars() const {
    return GetFlagInt(kStarsFlag);
}

void CUserProfile::AddStars(int amount) {
    SetFlag(kStarsFlag, FormatString("%i", Saturate(static_cast<long long>(GetStars()) + amount)), true);
}

// With 3 stars and an amount of 5, left is -2 and "0" is stored; the shortfall is not reported to
// the caller.
void CUserProfile::SpendStars(int amount) {
    const long long left = static_cast<long long>(GetStars()) - amount;
    SetFlag(kStarsFlag, FormatString("%i", left < 0 ? 0 : Saturate(left)), true);
}

// Only the gain over the best result so far reaches the star count: a 1 followed by a 3 adds 2,
// and an equal or lower result adds nothing, so replaying a level cannot earn the same stars
// twice.
void CUserProfile::StoreLevelResult(int levelId, int stars) {
    auto found = mLevelResults.find(levelId);
    if (found == mLevelResults.end()) {
        mLevelResults[levelId] = stars;
        AddStars(stars);
    } else if (found->second < stars) {
        // The gain has to be taken before the stored result is overwritten, or it would come out
        // as 0.
        AddStars(Saturate(static_cast<long long>(stars) - found->second));
        found->second = stars;
    }
    // AddStars has only asked for a deferred save; this one is immediate and happens even when the
    // result did not improve.
    if (mManager)
        mManager->SaveProfiles(std::string(), false);
}

bool CUserProfile::HasLevelResult(int levelId, int* result) const {
    auto found = mLevelResults.find(levelId);
    if (found == mLevelResults.end())
        return false;
    if (result)
        *result = found->second;
    return true;
}

// One pass is enough because the map is sorted by id: results for 1, 2 and 4 give 3, since 4 never
// equals next. Ids below 1 are passed over.
int CUserProfile::GetNextLevelId() const {
    int next = 1;
    for (const auto& [id, stars] : mLevelResults) {
        (void)stars;
        if (id == next)
            ++next;
    }
    return next;
}

std::string CUserProfile::GetNextLevelFile() const {
    return FormatString("data/levels/level_%i.xml", GetNextLevelId());
}

int CUserProfile::CountBuiltBuildings() const {
    int count = 0;
    for (const auto& [name, value] : mFlags)
        if (name.find("building_builded_") != std::string::npos &&
            name.find("obstacle") == std::string::npos && value == "yes")
            ++count;
    return count;
}

// The name building_upgraded_to_level_2_... contains the searched text as well, which is why a
// building upgraded twice counts as 2.
int CUserProfile::CountUpgradedBuildings() const {
    int count = 0;
    for (const auto& [name, value] : mFlags)
        if (name.find("building_upgraded_") != std::string::npos && value == "yes")
            ++count;
    return count;
}

// ReadXml looks for these same element and attribute names, so a change here needs the same change
// there.
void CUserProfile::WriteXml(CXmlNode* userNode) const {
    userNode->AddAttribute("name", EncodeProfileName(mName));
    CXmlNode* flags = userNode->AddChild("flags");
    for (const auto& [name, value] : mFlags) {
        CXmlNode* flag = flags->AddChild("flag");
        flag->AddAttribute("name", name);
        flag->AddAttribute("val", value);
    }
    CXmlNode* results = userNode->AddChild("level_results");
    for (const auto& [id, stars] : mLevelResults) {
        CXmlNode* result = results->AddChild("level_result");
        result->AddAttribute("level_id", FormatString("%i", id));
        result->AddAttribute("result", FormatString("%i", stars));
    }
}

// Entries are merged into what the profile already holds, and the later of two equal keys wins.
// Results go straight into the map, not through StoreLevelResult, because their stars are already
// part of the stars_count flag and would be added twice.
void CUserProfile::ReadXml(const CXmlNode* userNode) {
    if (!userNode)
        return;
    if (const CXmlAttribute* name = userNode->FindAttribute("name")) {
        // A name that decodes to nothing would stand for "no profile"; the profile keeps the
        // name it was made with.
        const std::u16string decoded = DecodeProfileName(name->value);
        if (!decoded.empty())
            mName = decoded;
    }
    if (const CXmlNode* flags = userNode->FindChild("flags")) {
        for (const auto& flag : flags->children)
            mFlags[GetStringAttribute(flag.get(), "name")] = GetStringAttribute(flag.get(), "val");
    }
    if (const CXmlNode* results = userNode->FindChild("level_results")) {
        for (const auto& result : results->children)
            mLevelResults[GetIntAttribute(result.get(), "level_id")] =
                GetIntAttribute(result.get(), "result");
    }
}

void CUserProfile::RequestDeferredSave() {
    if (mManager)
        mManager->SaveProfiles(std::string(), true);
}
