/*
 * Owns the player profiles in a list, keeps a plain pointer to the active one and stores them as
 * an XML file. LoadProfiles fills the list through ReadProfiles, which picks the active profile
 * with SelectProfile. Selecting, naming and deleting only mark a save as pending; the file is
 * written when SaveProfiles is called with deferred false. gCheatMode depends on the active
 * profile's name and is set along the way.
 */
#include "game/foundation/profiles/CUserManager.h"

#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/ProfileNames.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/xml/CUserXmlFile.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

bool gCheatMode = false;
bool gCheatFastWork = false;

namespace {

const char kTechUserFlag[] = "tech_user";
const char kHardModeFlag[] = "hard_mode";

// The player name that switches the developer cheats on. It guards nothing by itself: the
// tuning's can_enable_cheats decides whether any name does.
constexpr char16_t kCheatName[] = u"glimvok";

bool IsCheatName(const std::u16string& name) {
    return gCanEnableCheats && name == kCheatName;
}

void NotifyProfileChanged() {
    CProfileSource::Get().NotifyProfileChanged();
}

} // namespace

std::u16string CUserManager::GetDefaultProfilesPath() {
    return GetAppDataFolder() + u"profiles.xml";
}

std::u16string CUserManager::TargetPath(const std::string& path) const {
    // A path given by the caller comes first, then mProfilesFile, then the default file.
    if (!path.empty())
        return ToWide(path);
    return mProfilesFile.empty() ? GetDefaultProfilesPath() : mProfilesFile;
}

CUserProfile* CUserManager::GetProfileAt(int index) const {
    if (index < 0 || index >= GetProfileCount())
        return nullptr;
    return mProfiles[static_cast<size_t>(index)].get();
}

std::u16string CUserManager::GetActiveProfileName() const {
    return mActiveProfile ? mActiveProfile->GetName() : std::u16string();
}

bool CUserManager::NameExists(const std::u16string& name, bool skipPlaceholders) const {
    for (const auto& profile : mProfiles) {
        if (skipPlaceholders && profile->GetFlag(kTechUserFlag) == "yes")
            continue;
        if (profile->GetName() == name)
            return true;
    }
    return false;
}

// Does not check whether the name is taken; lookups by name find the first match, so callers can
// ask NameExists beforehand.
bool CUserManager::CreateProfile(const std::u16string& name, bool hardMode) {
    if (name.empty()) {
        DebugTrace("Game: a profile without a name is refused, WARNING");
        return false;
    }
    mProfiles.push_back(std::make_unique<CUserProfile>(name, this));
    if (hardMode)
        mProfiles.back()->SetFlag(kHardModeFlag, "yes", true);
    // Only the first profile becomes active at once; a later one is added without changing the
    // active profile.
    if (mProfiles.size() == 1)
        SelectProfile(name);
    CDialogOpener::Get().ShowSelectDifficultyDialog(name);
    return true;
}

bool CUserManager::NameProfile(const std::u16string& name, bool hardMode) {
    // Works only on an active placeholder. The flag becomes "no" below, so a second call for the
    // same profile is refused.
    if (!mActiveProfile || mActiveProfile->GetFlag(kTechUserFlag) != "yes")
        return false;
    if (name.empty()) {
        DebugTrace("Game: a profile without a name is refused, WARNING");
        return false;
    }
    mActiveProfile->SetName(name);
    mActiveProfile->SetFlag(kTechUserFlag, "no", true);
    if (hardMode)
        mActiveProfile->SetFlag(kHardModeFlag, "yes", true);
    if (IsCheatName(name))
        gCheatMode = true;
    CDialogOpener::Get().ShowSelectDifficultyDialog(name);
    SaveProfiles(std::string(), true);
    return true;
}

void CUserManager::SelectProfile(const std::u16string& name) {
    // Switched off before the search, so cheats do not carry over from the previous profile; an
    // unknown name also leaves them off, with the active profile unchanged.
    gCheatMode = false;
    for (const auto& profile : mProfiles) {
        if (profile->GetName() != name)
            continue;
        if (IsCheatName(name))
            gCheatMode = true;
        // The notice goes out before the pointer changes, so whoever receives it still finds the
        // old profile active here. Selecting the active profile again sends none.
        if (profile.get() != mActiveProfile)
            NotifyProfileChanged();
        mActiveProfile = profile.get();
        SaveProfiles(std::string(), true);
        return;
    }
}

void CUserManager::DeleteProfile(const std::u16string& name) {
    for (size_t i = 0; i < mProfiles.size(); ++i) {
        if (mProfiles[i]->GetName() != name)
            continue;
        // The list owns the profile, so the pointer is cleared before the erase destroys what it
        // points to.
        if (mActiveProfile == mProfiles[i].get())
            mActiveProfile = nullptr;
        mProfiles.erase(mProfiles.begin() + static_cast<std::ptrdiff_t>(i));
        if (!mActiveProfile && !mProfiles.empty()) {
            // After the erase, index i holds the profile that followed. Of three, deleting the
            // active second selects the former third; deleting the active third leaves i = 2 past
            // the end, so the first is taken.
            mActiveProfile = mProfiles[i < mProfiles.size() ? i : 0].get();
            NotifyProfileChanged();
        }
        SaveProfiles(std::string(), true);
        return;
    }
}

void CUserManager::CreatePlaceholderProfile() {
    std::u16string base = CTextSource::Get().GetGameText(150);
    // The fallback keeps the name from being empty, which CreateProfile would refuse.
    if (base.empty())
        base = u"UserName";
    std::u16string name = base;
    // Names of other placeholders do not count as taken. If a named profile is already called
    // UserName, the next try is UserName1, then UserName2.
    for (int number = 1; NameExists(name, true); ++number)
        name = base + ToWide(FormatString("%i", number));
    if (!CreateProfile(name, true))
        return;
    // The new profile is the placeholder (it is also the active one when it is the only one).
    mProfiles.back()->SetFlag(kTechUserFlag, "yes", true);
}

void CUserManager::UpdateCheatMode() {
    // Unlike NameProfile, this can also switch the mode off, as it does when no profile is active.
    gCheatMode = mActiveProfile && IsCheatName(mActiveProfile->GetName());
}

void CUserManager::Report(const std::u16string& text) {
    DebugTrace("Game: %s", ToNarrow(text).c_str());
    if (mReporter)
        mReporter(text);
}

void CUserManager::LoadProfiles(const std::string& path) {
    const std::u16string source = TargetPath(path);
    CUserXmlFile::Loaded loaded = CUserXmlFile::Load(source, u"profiles");
    // Remembered so that SaveProfiles refuses to write over this file.
    if (loaded.mustNotReplace)
        mUntouchableFile = source;
    if (!loaded.notice.empty())
        Report(loaded.notice);
    if (loaded.root)
        ReadProfiles(*loaded.root);
}

// Adds to the list without clearing it, so a second load would append its profiles to those
// already there.
void CUserManager::ReadProfiles(const CXmlNode& root) {
    std::u16string wanted;
    if (const CXmlAttribute* active = root.FindAttribute("active_user"))
        wanted = DecodeProfileName(active->value);
    for (const auto& child : root.children) {
        auto profile = std::make_unique<CUserProfile>(std::u16string(), this);
        profile->ReadXml(child.get());
        mProfiles.push_back(std::move(profile));
    }
    if (!mProfiles.empty()) {
        SelectProfile(wanted);
        // Still null when the stored name is missing or matches no profile; the first profile then
        // becomes active.
        if (!mActiveProfile)
            SelectProfile(mProfiles.front()->GetName());
    }
}

std::unique_ptr<CXmlNode> CUserManager::BuildProfilesXml() const {
    auto root = std::make_unique<CXmlNode>("root");
    // With no active profile the first one is named, the same choice ReadProfiles falls back to;
    // an empty list writes an empty name.
    const CUserProfile* named =
        mActiveProfile ? mActiveProfile : (mProfiles.empty() ? nullptr : mProfiles.front().get());
    root->AddAttribute("active_user", named ? EncodeProfileName(named->GetName()) : std::string());
    for (const auto& profile : mProfiles)
        profile->WriteXml(root->AddChild("user"));
    return root;
}

bool CUserManager::SaveProfiles(const std::string& path, bool deferred) {
    // A deferred call ignores path and writes nothing; true means the request was noted, not that
    // the file was saved.
    if (deferred) {
        mSavePending = true;
        return true;
    }
    // Cleared before the attempt, so a failed write does not stay pending; another request is
    // needed to mark it again.
    mSavePending = false;
    const std::u16string target = TargetPath(path);
    // Only the default location has its folder created; for a given path or mProfilesFile the
    // folder stays empty and the step is skipped.
    const std::u16string folder = path.empty() && mProfilesFile.empty() ? GetAppDataFolder() : u"";
    if (!FileExistsWide(target) && !folder.empty())
        CreateFolderTree(folder);

    if (!mUntouchableFile.empty() && target == mUntouchableFile) {
        DebugTrace("Game: %s could not be read or kept aside and is not written over, WARNING",
                   NarrowFilePath(target).c_str());
        return false;
    }
    const std::unique_ptr<CXmlNode> root = BuildProfilesXml();
    if (!SaveXmlTreeW(target, root.get())) {
        // A run of failed saves is reported once. A successful save resets mSaveFailureTold, so
        // the next failure is told again.
        if (!mSaveFailureTold)
            Report(CUserXmlFile::DescribeFailedSave(target, u"profiles"));
        mSaveFailureTold = true;
        return false;
    }
    mSaveFailureTold = false;
    return true;
}
