#pragma once
// Whole-game runs on the sample data for benchmarks: a private copy of the sample data (the game
// writes into its data folder) and a user folder with windowed, silent display settings, and a
// headless desktop with the software device on a number of shading threads.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/system/FrameworkGlobals.h"
#include "framework/util/SystemFolders.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"

namespace testsupport {

struct SampleGameFolders {
    std::filesystem::path root;
    std::filesystem::path data;
    std::filesystem::path user;

    // A copy of the sample data and a silent user folder, in a folder of its own (named after the
    // run and the moment, so that runs one after another never share it); windowed or full screen.
    explicit SampleGameFolders(const std::string& name, bool windowed = true) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() /
               ("ravenmoor-" + name + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        data = root / "game";
        user = root / "user";
        fs::create_directories(user);
        fs::copy(RAVEN_SAMPLEDATA_REFERENCE, data, fs::copy_options::recursive);
        std::ofstream(user / "settings.xml")
            << "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n<root IsWindowed=\""
            << (windowed ? 1 : 0)
            << "\" MusicVolume=\"0\" SfxVolume=\"0\" Muted=\"1\" WaitForVSync=\"0\" "
               "EnableCustomCursors=\"1\" />\n";
    }
    ~SampleGameFolders() {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    SampleGameFolders(const SampleGameFolders&) = delete;
    SampleGameFolders& operator=(const SampleGameFolders&) = delete;
};

// Before a run: the software device with its shading threads, a 1024 x 768 headless desktop, no
// input or pointer left over from an earlier run, message boxes answered at once.
inline void BeginHeadlessGameRun(int threads) {
    Platform::D3D9::Seams9::reset();
    Platform::D3D9::Seams9::instance().rasterThreads = threads;
    Platform::setHeadlessDesktop(1024, 768, 60);
    Platform::clearMessageQueue();
    Platform::resetPointerState();
    Platform::setMessageBoxAutoAnswer(true);
    gAppDataFolderCache.clear();
}

inline void EndHeadlessGameRun() {
    Platform::setMessageBoxAutoAnswer(false);
    Platform::D3D9::Seams9::reset();
    Platform::setVirtualClock(false);
}

} // namespace testsupport
