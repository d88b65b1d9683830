#pragma once
// The per-user settings.xml of one run: read once at start, written whenever the settings
// change and at exit. It guards the file the way the profiles file is guarded (CUserXmlFile):
// a file that is there but cannot be used is kept aside before anything replaces it, or is
// never replaced when it cannot be. What the player must hear of it is kept until the
// application can show it (settings are read before the window exists).
#include <string>
#include <vector>

#include "game/foundation/settings/CDisplaySettings.h"

class CSettingsFile {
public:
    CDisplaySettings::Read Read(const std::u16string& path);
    // False when not written; the first failure after a write that worked leaves a notice.
    bool Write(const std::u16string& path, const CDisplaySettings::Values& values);
    // The notices not shown yet, oldest first; they are handed out once.
    std::vector<std::u16string> TakeNotices();

private:
    std::u16string untouchable_;
    bool failureTold_ = false;
    std::vector<std::u16string> notices_;
};
