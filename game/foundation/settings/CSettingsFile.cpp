/*
 * Loads and saves the settings while remembering what went wrong in between. Read must come before
 * Write, because it notes the path that must not be replaced, and Write then refuses that path.
 * Both add to the same list of notices, which TakeNotices empties.
 */
#include "game/foundation/settings/CSettingsFile.h"

#include <utility>

#include "framework/util/Debug.h"
#include "game/foundation/xml/CUserXmlFile.h"
#include "game/foundation/xml/XmlTree.h"

CDisplaySettings::Read CSettingsFile::Read(const std::u16string& path) {
    // An empty path gives the default values with fileRead false.
    if (path.empty())
        return CDisplaySettings::Read();
    CUserXmlFile::Loaded loaded = CUserXmlFile::Load(path, u"settings");
    if (loaded.mustNotReplace)
        untouchable_ = path;
    if (!loaded.notice.empty())
        notices_.push_back(loaded.notice);
    return CDisplaySettings::ReadTree(loaded.root.get());
}

bool CSettingsFile::Write(const std::u16string& path, const CDisplaySettings::Values& values) {
    if (path.empty())
        return false;
    if (!untouchable_.empty() && path == untouchable_) {
        DebugTrace("Settings: %s could not be read or kept aside and is not written over, WARNING",
                   NarrowFilePath(path).c_str());
        return false;
    }
    if (!CDisplaySettings::WriteFile(path, values)) {
        // Three failed saves in a row leave one notice; a save that works resets the flag, so the
        // next failure is told again.
        if (!failureTold_)
            notices_.push_back(CUserXmlFile::DescribeFailedSave(path, u"settings"));
        failureTold_ = true;
        return false;
    }
    failureTold_ = false;
    return true;
}

std::vector<std::u16string> CSettingsFile::TakeNotices() {
    return std::exchange(notices_, {});
}
