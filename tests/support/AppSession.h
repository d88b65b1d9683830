#pragma once
// The headless desktop an application under test runs on: the device seams reset, the virtual
// clock, a 1920 x 1080 desktop, an empty message queue and pointer, message boxes answered by
// themselves, and a product name of the test's own so that its user folder is its own too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/system/FrameworkGlobals.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"

namespace testsupport {

// Sets the desktop up for the running test and names the product prefix + suite + test;
// returns the user folder that name gives.
inline std::string beginAppSession(const char* prefix) {
    Platform::D3D9::Seams9::reset();
    Platform::setVirtualClock(true);
    Platform::setHeadlessDesktop(1920, 1080, 60);
    Platform::clearMessageQueue();
    Platform::resetPointerState();
    Platform::setMessageBoxAutoAnswer(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    gProductName = std::u16string(name.begin(), name.end());
    gAppDataFolderCache.clear();
    return ToNarrow(GetAppDataFolder());
}

// Removes the user folder and puts the desktop and the product name back (after the
// application is gone).
inline void endAppSession(const std::string& userFolder) {
    std::filesystem::remove_all(userFolder);
    gProductName = u"Brevant";
    gAppDataFolderCache.clear();
    Platform::clearMessageQueue();
    Platform::resetPointerState();
    Platform::setMessageBoxAutoAnswer(false);
    Platform::D3D9::Seams9::reset();
    Platform::setVirtualClock(false);
}

} // namespace testsupport
