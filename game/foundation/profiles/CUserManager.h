#pragma once
// All player profiles, the active one, and the file profiles.xml in the per-user folder that
// holds them between runs. Also decides the developer cheat mode: gCheatMode is on while the
// active profile bears the cheat name and the game tuning allows cheats.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/profiles/CUserProfile.h"

class CXmlNode;

// Developer cheat mode; read by the boards for their developer keys.
extern bool gCheatMode;
// The quick-work cheat of cheat mode (the level's F3 key): building timers end at once, work
// runs five times as fast and hiring is immediate. It outlives the board that set it.
extern bool gCheatFastWork;

class CUserManager {
public:
    CUserManager() = default;
    CUserManager(const CUserManager&) = delete;
    CUserManager& operator=(const CUserManager&) = delete;

    int GetProfileCount() const { return static_cast<int>(mProfiles.size()); }
    // Null when the index is outside the list.
    CUserProfile* GetProfileAt(int index) const;
    CUserProfile* GetActiveProfile() const { return mActiveProfile; }
    // Empty without an active profile.
    std::u16string GetActiveProfileName() const;
    // An exact, case-sensitive match; with skipPlaceholders, profiles whose tech_user flag is
    // "yes" are not compared.
    bool NameExists(const std::u16string& name, bool skipPlaceholders) const;

    // Adds a profile (hard_mode "yes" when asked), selects it when it is the only one and opens
    // the difficulty dialog. An empty name is refused (false, nothing changes).
    bool CreateProfile(const std::u16string& name, bool hardMode);
    // Gives the placeholder profile, when it is the active one, the player's name. An empty name
    // is refused.
    bool NameProfile(const std::u16string& name, bool hardMode);
    // Makes the first profile of exactly that name active; nothing changes when none has it
    // (cheat mode is off afterwards in both cases unless the cheat name was selected).
    void SelectProfile(const std::u16string& name);
    // Deletes the first profile of that name; when it was active, the next one (or the first)
    // becomes active.
    void DeleteProfile(const std::u16string& name);
    // The profile used until the player names one: game text 150 (or "UserName" without that
    // text), with a number appended while another real profile bears that name.
    void CreatePlaceholderProfile();
    void UpdateCheatMode();

    // An empty path means profiles.xml in the per-user folder; another path names a file
    // relative to the program folder. A missing file loads nothing. A file that is there but
    // cannot be read, is too large or cannot be parsed loads nothing either and is first kept
    // aside (CUserXmlFile), so the next save cannot destroy what it held; the player is told.
    void LoadProfiles(const std::string& path);
    // With deferred set only marks a save as pending (the application writes it at its next
    // update). The file is replaced whole or not at all; false (traced) when it could not be
    // written, the profiles staying in memory for the next try. The player is told of the
    // first failure after a save that worked. A file that could not be kept aside is never
    // written over.
    bool SaveProfiles(const std::string& path, bool deferred);
    // Where the player is told of trouble with the profiles file (the application shows a
    // message box); without one it is only traced.
    void SetProblemReporter(std::function<void(const std::u16string&)> reporter) {
        mReporter = std::move(reporter);
    }
    bool IsSavePending() const { return mSavePending; }

    // The profiles of a profiles.xml tree, appended to those already held; the active one is
    // the profile the root's active_user names, else the first.
    void ReadProfiles(const CXmlNode& root);
    // The profiles.xml tree of the profiles held.
    std::unique_ptr<CXmlNode> BuildProfilesXml() const;

    // The file an empty path stands for: profiles.xml in the per-user folder, unless another
    // file was set (a playback keeps its profiles apart from the player's).
    static std::u16string GetDefaultProfilesPath();
    void SetProfilesFile(const std::u16string& path) { mProfilesFile = path; }
    const std::u16string& GetProfilesFile() const { return mProfilesFile; }

private:
    std::u16string TargetPath(const std::string& path) const;
    void Report(const std::u16string& text);

    std::function<void(const std::u16string&)> mReporter;
    // A file that is there unread and must not be replaced.
    std::u16string mUntouchableFile;
    bool mSaveFailureTold = false;
    std::u16string mProfilesFile;
    bool mSavePending = false;
    CUserProfile* mActiveProfile = nullptr;
    std::vector<std::unique_ptr<CUserProfile>> mProfiles;
};
