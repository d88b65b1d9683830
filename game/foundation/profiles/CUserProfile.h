#pragma once
// One player's profile: the name, the result (stars) of every level played and the named
// string flags in which the game keeps the player's persistent state.
#include <map>
#include <string>

class CUserManager;
class CXmlNode;

class CUserProfile {
public:
    // An empty name becomes "UserName".
    CUserProfile(const std::u16string& name, CUserManager* manager);

    const std::u16string& GetName() const { return mName; }
    void SetName(const std::u16string& name) { mName = name; }

    // "" when the flag is absent.
    std::string GetFlag(const std::string& name) const;
    // atoi of the value; 0 when absent.
    int GetFlagInt(const std::string& name) const;
    // With save, a deferred save of all profiles is requested.
    void SetFlag(const std::string& name, const std::string& value, bool save);
    // Adds 1; requests no save.
    void IncrementFlag(const std::string& name);

    // The stars the player may spend (flag stars_count).
    int GetStars() const;
    // Deferred save; no upper limit.
    void AddStars(int amount);
    // Not below 0; deferred save.
    void SpendStars(int amount);

    // A first result adds all its stars, a better one adds the gain; saves the profiles at once.
    void StoreLevelResult(int levelId, int stars);
    bool HasLevelResult(int levelId, int* result = nullptr) const;
    // The first id of the run 1, 2, 3 ... without a result.
    int GetNextLevelId() const;
    // "data/levels/level_%i.xml" of GetNextLevelId.
    std::string GetNextLevelFile() const;

    // "yes" flags named building_builded_... (obstacles not counted) and building_upgraded_...
    // (a second upgrade counts again).
    int CountBuiltBuildings() const;
    int CountUpgradedBuildings() const;

    // The profile's "user" element of profiles.xml.
    void WriteXml(CXmlNode* userNode) const;
    void ReadXml(const CXmlNode* userNode);

    const std::map<int, int>& GetLevelResults() const { return mLevelResults; }
    const std::map<std::string, std::string>& GetFlags() const { return mFlags; }

private:
    void RequestDeferredSave();

    std::u16string mName;
    std::map<int, int> mLevelResults;
    std::map<std::string, std::string> mFlags;
    CUserManager* mManager = nullptr;
};
