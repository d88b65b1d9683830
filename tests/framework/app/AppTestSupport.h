#pragma once
// A small application on the base for the tests: it logs the hooks and per-pass operations it
// sees, keeps a timeline of updates, fractional updates and frames with the application time,
// stops itself at a given application time, can stand in a display that waits for the refresh
// (each presented frame moves the virtual clock) and can refuse renderers. Its widget root
// records every input call in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/AppSession.h"
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

#include "engine/system/ZSystem.h"
#include "engine/system/ZThread.h"
#include "engine/window/ZWindow.h"
#include "framework/app/BasicWidgetManager.h"
#include "framework/app/RubaAppBase.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"

namespace apptest {

// A widget root that logs every input call, then does what the plain root does.
class RecordingManager : public Ruba::BasicWidgetManager {
public:
    RecordingManager(Ruba::RubaAppBase* app, std::vector<std::string>& log)
        : BasicWidgetManager(app), mLog(log) {}

    bool HandleMouseMove(int x, int y) override {
        mLog.push_back("move " + std::to_string(x) + " " + std::to_string(y));
        return BasicWidgetManager::HandleMouseMove(x, y);
    }
    bool HandleMouseDown(int x, int y, int button) override {
        mLog.push_back("down " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(button));
        return BasicWidgetManager::HandleMouseDown(x, y, button);
    }
    bool HandleMouseUp(int x, int y, int button) override {
        mLog.push_back("up " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(button));
        return BasicWidgetManager::HandleMouseUp(x, y, button);
    }
    void HandleMouseWheel(int steps) override { mLog.push_back("wheel " + std::to_string(steps)); }
    bool HandleKeyDown(int key) override {
        mLog.push_back("keydown " + std::to_string(key));
        return true;
    }
    bool HandleKeyUp(int key) override {
        mLog.push_back("keyup " + std::to_string(key));
        return true;
    }
    bool HandleKeyChar(int character) override {
        mLog.push_back("char " + std::to_string(character));
        return true;
    }
    void DirtyAllChildren() override {
        mLog.push_back("dirty all");
        BasicWidgetManager::DirtyAllChildren();
    }

private:
    std::vector<std::string>& mLog;
};

// One entry of the loop's timeline.
struct Beat {
    char kind; // 'U' update, 'F' fractional update, 'D' frame presented
    int time;  // application time
    float steps = 0.0f;
};

class TestApp : public Ruba::RubaAppBase {
public:
    explicit TestApp(std::string folder) : mFolder(std::move(folder)) {
        // The guard is off, but the windows still get a class of their own (the instance key
        // names it), so that tests of other programs looking for windows of the default class
        // never find these.
        ZSystem::activateRunningInstance(("apptest-" + ToNarrow(gProductName)).c_str());
        SetSingleInstanceGuard(false);
        SetCheckDesktopSize(false);
        mWindowed = true;
        SetScreenSize(320, 240);
    }

    // --- What the test sets.
    std::set<int> unavailable;  // renderer types whose window cannot be made
    bool realRenderers = false; // each type's own window from the engine's factory
    int64_t frameAdvanceUs = 0; // virtual time each presented frame takes
    int stopAtTime = -1;        // application time (relative to the first pass) to stop at
    bool still = false;         // nothing on the screen changes; else every update changes it
    std::function<void(TestApp&)> onTick;
    std::function<void(TestApp&, int x, int y, int button)> onMouseDown;

    // --- What the test reads.
    std::vector<std::string> hooks; // hooks in order
    std::vector<std::string> input; // widget-root input calls in order
    std::vector<int> rendererAsks;  // renderer types asked for
    std::vector<Beat> timeline;
    int startTime = -1;

    int Now() { return GetAppTimeMs() - (startTime < 0 ? 0 : startTime); }
    // Waits (in real time, while the virtual clock stands) until the loading thread has ended:
    // on the virtual clock the loop could otherwise run past a thread that had no processor yet.
    void JoinLoadingThread() {
        if (mLoadingThread)
            mLoadingThread->wait();
    }
    int Count(char kind) const {
        int n = 0;
        for (const Beat& beat : timeline)
            n += beat.kind == kind ? 1 : 0;
        return n;
    }

    // Field access for the tests.
    using RubaAppBase::mAutomaticMuteCount;
    using RubaAppBase::mDeferredDeletions;
    using RubaAppBase::mLoadingTaskCount;
    using RubaAppBase::mLoadingTasksDone;
    using RubaAppBase::mMuteCount;
    using RubaAppBase::mVSyncBroken;
    using RubaAppBase::mWaitForVSync;
    using RubaAppBase::mWindowed;
    using RubaAppBase::NextScreenshotNumber;

    void OnInitDone() override { hooks.push_back("init done"); }
    void OnShutdown() override { hooks.push_back("shutdown"); }
    void OnLoadingDone() override { hooks.push_back("loading done"); }
    void LoadingThreadBody() override {}

    bool ProcessInputMessages(int ignored) override {
        if (startTime < 0)
            startTime = GetAppTimeMs();
        // A loop that stops making progress ends the test instead of hanging it.
        if (++mPasses > 2000000)
            RequestShutdown();
        StopWhenDue();
        return RubaAppBase::ProcessInputMessages(ignored);
    }
    void UpdateTick() override {
        timeline.push_back({'U', Now()});
        RubaAppBase::UpdateTick();
        if (!still && GetWidgetManager())
            GetWidgetManager()->SetDirty(true);
        if (onTick)
            onTick(*this);
        StopWhenDue();
    }
    void UpdateFraction(float steps) override {
        timeline.push_back({'F', Now(), steps});
        RubaAppBase::UpdateFraction(steps);
    }
    void RenderFrame(int* lastMeasure, double* timeDebt) override {
        if (frameAdvanceUs > 0)
            Platform::advanceVirtualClockUs(frameAdvanceUs);
        timeline.push_back({'D', Now()});
        RubaAppBase::RenderFrame(lastMeasure, timeDebt);
        StopWhenDue();
    }
    void OnMouseDownHook(int x, int y, int button) override {
        hooks.push_back("mouse down hook " + std::to_string(button));
        if (onMouseDown)
            onMouseDown(*this, x, y, button);
    }

    RecordingManager* Manager() { return static_cast<RecordingManager*>(GetWidgetManager()); }

protected:
    std::unique_ptr<Ruba::AppWidgetManager> CreateWidgetManager() override {
        hooks.push_back("widget manager");
        return std::make_unique<RecordingManager>(this, input);
    }
    ZWindow* CreateRenderWindow(int type) override {
        rendererAsks.push_back(type);
        hooks.push_back("window " + std::to_string(type));
        if (unavailable.count(type))
            return nullptr;
        if (realRenderers)
            return RubaAppBase::CreateRenderWindow(type);
        // The software device stands in for every renderer type.
        return ZSystem::createWindow(ZSystem::kRendererD3D9, 0);
    }
    std::string ProgramFolder() override { return mFolder; }

private:
    void StopWhenDue() {
        if (stopAtTime >= 0 && startTime >= 0 && Now() >= stopAtTime)
            RequestShutdown();
    }

    std::string mFolder;
    int mPasses = 0;
};

// Every test gets its own program folder, per-user folder (a product name of its own), a
// virtual clock, a 1920 x 1080 desktop and message boxes that only record.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        userFolder = testsupport::beginAppSession("apptest_");
        Platform::clearRecordedMessageBoxes();
        std::filesystem::remove_all(userFolder);
        gAppDataFolderCache.clear();
    }

    void TearDown() override {
        app.reset();
        testsupport::endAppSession(userFolder);
    }

    TestApp& Make() {
        app = std::make_unique<TestApp>(program.path());
        return *app;
    }
    TestApp& Start() {
        TestApp& a = Make();
        EXPECT_TRUE(a.Init());
        return a;
    }
    std::string UserFile(const std::string& name) const { return (userFolder / name).string(); }

    testsupport::TempFolder program;
    std::filesystem::path userFolder;
    std::unique_ptr<TestApp> app;
};

// A settings file in the properties format.
inline std::string SettingsXml(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<Properties>\n" + body + "</Properties>\n";
}

} // namespace apptest
