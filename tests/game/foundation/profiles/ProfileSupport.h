/*
 * Gives a profile test its own user folder by putting a temporary path into gAppDataFolderCache,
 * so a save without a path lands there. The destructor puts the old folder back and resets the
 * tuning and the cheat switch, because these globals outlive the test.
 */
#pragma once
// A per-user folder in a private place for each profile test, and the game services double.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/system/FrameworkGlobals.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/tuning/GameSettings.h"
#include "support/FakeGameServices.h"
#include "support/TempFolder.h"

namespace profiletest {

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() : savedFolder_(gAppDataFolderCache) {
        gAppDataFolderCache = ToWide(folder.path() + "/user/");
        app.manager = &manager;
        // The base name for placeholder profiles.
        app.texts[150] = u"Player";
        gCheatMode = false;
    }
    ~ProfileTest() override {
        gAppDataFolderCache = savedFolder_;
        ResetGameSettings();
        gCheatMode = false;
    }
    std::string profilesFile() const { return folder.file("user/profiles.xml"); }

    testsupport::TempFolder folder;
    testsupport::FakeGameServices app;
    CUserManager manager;

private:
    std::u16string savedFolder_;
};

} // namespace profiletest
