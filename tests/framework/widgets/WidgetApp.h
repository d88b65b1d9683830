#pragma once
// An application on the base for the widget tests that go the real road of input: events
// injected through the window stand-in become window messages, the window turns them into
// engine events, the application queues them and drains them into its widget manager (the
// full one), which hands them to the widgets. Updates are the application's own fixed
// updates; the virtual clock lets the real main loop run without waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/TempFolder.h"

#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "framework/app/RubaAppBase.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Display.h"
#include "platform/window/InputInjection.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"

namespace widgettest {

class WidgetApp : public Ruba::RubaAppBase {
public:
    WidgetApp(std::string folder, int width, int height) : mFolder(std::move(folder)) {
        // Windows of a class of their own, so that tests of other programs looking for
        // windows never find these.
        ZSystem::activateRunningInstance(("widgettest-" + ToNarrow(gProductName)).c_str());
        SetSingleInstanceGuard(false);
        SetCheckDesktopSize(false);
        SetStartLoadingThread(false);
        mWindowed = true;
        // Timer pacing: the loop waits on the (virtual) clock for every update.
        mWaitForVSync = false;
        SetScreenSize(width, height);
    }

    // Run after each fixed update; stops the main loop after the given number of updates.
    std::function<void(int update)> onUpdate;
    int stopAfterUpdates = -1;
    int updates = 0;

    void LoadingThreadBody() override {}
    void UpdateTick() override {
        RubaAppBase::UpdateTick();
        ++updates;
        if (onUpdate)
            onUpdate(updates);
        if (stopAfterUpdates >= 0 && updates >= stopAfterUpdates)
            RequestShutdown();
    }

    Ruba::WidgetManager& Widgets() { return static_cast<Ruba::WidgetManager&>(*GetWidgetManager()); }
    Platform::WindowHandle Handle() { return GetWindow()->getWindowHandle(); }

protected:
    ZWindow* CreateRenderWindow(int) override { return ZSystem::createWindow(ZSystem::kRendererD3D9, 0); }
    std::string ProgramFolder() override { return mFolder; }

private:
    std::string mFolder;
};

// Every test gets its own program folder, per-user folder, the virtual clock and a desktop.
class WidgetAppTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        Platform::D3D9::Seams9::reset();
        Platform::setVirtualClock(true);
        Platform::setHeadlessDesktop(1920, 1080, 60);
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        Platform::setMessageBoxAutoAnswer(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("widgettest_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        gProductName = std::u16string(name.begin(), name.end());
        gAppDataFolderCache.clear();
        userFolder = ToNarrow(GetAppDataFolder());
        app = std::make_unique<WidgetApp>(program.path(), kWidth, kHeight);
        ASSERT_TRUE(app->Init());
        Pump();
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(userFolder);
        gProductName = u"Brevant";
        gAppDataFolderCache.clear();
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        Platform::setMessageBoxAutoAnswer(false);
        Platform::D3D9::Seams9::reset();
        Platform::setVirtualClock(false);
    }

public:
    // What one events pass of the main loop does.
    void Pump() {
        app->GetWindow()->processEvents();
        app->ProcessInputMessages(0);
    }
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            app->UpdateTick();
    }

    void Move(int x, int y) {
        Platform::injectMouseMove(app->Handle(), x, y);
        Pump();
    }
    void Button(Platform::MouseButton button, bool down, int clicks = 1) {
        Platform::injectMouseButton(app->Handle(), button, down, clicks);
        Pump();
    }
    void Click(int x, int y, Platform::MouseButton button = Platform::MouseButton::Left) {
        Move(x, y);
        Button(button, true);
        Button(button, false);
    }
    void DoubleClick(int x, int y) {
        Move(x, y);
        Platform::injectDoubleClick(app->Handle(), Platform::MouseButton::Left);
        Pump();
    }
    void Wheel(int notches) {
        Platform::injectWheel(app->Handle(), notches);
        Pump();
    }
    void Key(int engineKey, bool down) {
        Platform::injectKey(app->Handle(), ZInput::getVirtualKey(engineKey), down);
        Pump();
    }
    void Press(int engineKey) {
        Key(engineKey, true);
        Key(engineKey, false);
    }
    // Control with a letter key, as the keyboard sends it.
    void Control(char letter) {
        Key(8, true);
        Press(25 + (letter - 'a'));
        Key(8, false);
    }
    void Type(const std::string& utf8) {
        Platform::injectText(app->Handle(), utf8);
        Pump();
    }

protected:
    testsupport::TempFolder program;
    std::filesystem::path userFolder;
    std::unique_ptr<WidgetApp> app;
};

} // namespace widgettest
