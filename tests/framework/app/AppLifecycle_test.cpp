// Start-up, renderer fallback, the single-instance guard, a drawn frame, and shutdown.
#include "AppTestSupport.h"

#include "engine/graphic/ZGraphic.h"
#include "engine/image/ZImage.h"
#include "engine/window/ZWindowD3D9.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/image/ImageCache.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/SoundHost.h"
#include "framework/widgets/WidgetContainer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"
#include "support/Privileges.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace apptest;

namespace {

// A widget that fills its rectangle and counts its deletion.
class SolidWidget : public Ruba::WidgetContainer {
public:
    SolidWidget(int x, int y, int w, int h, Color color, int* deleted = nullptr)
        : mColor(color), mDeleted(deleted) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }
    ~SolidWidget() override {
        if (mDeleted)
            ++*mDeleted;
    }
    void Draw(Ruba::Graphics& graphics) override {
        graphics.SetColor(mColor);
        graphics.FillRect(0, 0, mWidth, mHeight);
    }
    void Update() override { Invalidate(); }

private:
    Color mColor;
    int* mDeleted;
};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

TEST_F(AppTest, StartsRunsAndShutsDownInOrder) {
    testsupport::TraceCapture trace;
    TestApp& a = Make();
    a.stopAtTime = 200;
    int deleted = 0;
    a.onTick = [&deleted](TestApp& testApp) {
        // The loading thread, which has nothing to load, is waited for in the first update, so
        // that the next update finds it done whatever the thread's own timing was.
        if (testApp.Count('U') == 1)
            testApp.JoinLoadingThread();
        if (testApp.Count('U') == 3) {
            auto* widget = new SolidWidget(0, 0, 10, 10, Color(255, 0, 0), &deleted);
            testApp.GetWidgetManager()->AddWidget(widget);
            testApp.GetWidgetManager()->RemoveWidget(widget);
            testApp.DeferDelete(widget);
            testApp.DeferDelete(widget); // asked twice, deleted once
        }
    };
    ASSERT_TRUE(a.Init());

    // Everything exists after Init and is wired to the framework's hooks.
    EXPECT_EQ(a.hooks, (std::vector<std::string>{"window 3", "widget manager", "init done"}));
    EXPECT_EQ(a.GetRendererType(), 3);
    ASSERT_NE(a.GetWindow(), nullptr);
    EXPECT_NE(a.GetImageCache(), nullptr);
    EXPECT_EQ(GetSharedImageCache(), a.GetImageCache());
    EXPECT_NE(a.GetSoundManager(), nullptr);
    EXPECT_NE(a.GetMusicManager(), nullptr);
    ASSERT_NE(a.GetResourceManager(), nullptr);
    EXPECT_NE(a.GetFontCache(), nullptr);
    // The resource manager loads through the base's own caches and managers.
    const Ruba::ResourceServices& services = a.GetResourceManager()->GetServices();
    EXPECT_EQ(services.images, a.GetImageCache());
    EXPECT_EQ(services.fonts, a.GetFontCache());
    EXPECT_EQ(services.sounds, a.GetSoundManager());
    EXPECT_EQ(services.music, a.GetMusicManager());
    EXPECT_NE(a.GetSettingsProperties(), nullptr);
    EXPECT_NE(a.GetDefaultProperties(), nullptr);
    EXPECT_NE(Ruba::SoundHost::Installed(), nullptr);
    EXPECT_EQ(Ruba::GraphicsHost::ApplicationWidth(), 320);
    EXPECT_TRUE(a.IsRenderingToImage());
    EXPECT_NE(a.GetHandCursor(), nullptr);
    EXPECT_EQ(a.GetWidgetManager()->GetWidth(), a.GetWindow()->getGameWidth());
    EXPECT_EQ(gAppBase, &a);

    a.RunMainLoop();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(a.hooks, (std::vector<std::string>{"window 3", "widget manager", "init done", "loading done",
                                                 "shutdown"}));
    EXPECT_TRUE(a.IsLoadingCompleted());
    EXPECT_TRUE(trace.contains("Seconds       = "));
    // The shutdown sequence released the managers, wrote the settings and closed the window.
    EXPECT_EQ(a.GetImageCache(), nullptr);
    EXPECT_EQ(GetSharedImageCache(), nullptr);
    EXPECT_EQ(a.GetSoundManager(), nullptr);
    EXPECT_EQ(a.GetMusicManager(), nullptr);
    EXPECT_EQ(a.GetResourceManager(), nullptr);
    EXPECT_EQ(a.GetFontCache(), nullptr);
    EXPECT_EQ(a.GetSettingsProperties(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(UserFile("settings.xml")));
    ASSERT_NE(a.GetWindow(), nullptr); // kept until the destructor
    EXPECT_TRUE(a.GetWindow()->isQuitRequested());
    EXPECT_FALSE(a.IsInMainLoop());

    app.reset();
    EXPECT_EQ(gAppBase, nullptr);
    EXPECT_EQ(Ruba::SoundHost::Installed(), nullptr);
}

// Direct3D 9 first, then Direct3D 8; when neither starts, Init fails quietly.
TEST_F(AppTest, RendererFallback) {
    struct Case {
        const char* name;
        int failingDevices;        // software-device creations that fail (a window tries twice)
        std::set<int> unavailable; // renderer types the factory cannot make
        bool starts;
        int rendererType;
    };
    const Case cases[] = {
        {"Direct3D 9 starts", 0, {}, true, 3},
        {"Direct3D 9 fails, Direct3D 8 starts", 2, {}, true, 0},
        {"Direct3D 9 fails, no Direct3D 8", 2, {0}, false, 0},
        {"neither window starts", 4, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture trace;
        Platform::D3D9::Seams9::reset();
        Platform::D3D9::Seams9::instance().failCreateDevice = c.failingDevices;
        TestApp& a = Make();
        a.unavailable = c.unavailable;
        EXPECT_EQ(a.Init(), c.starts);
        const std::vector<int> asked =
            c.starts && c.rendererType == 3 ? std::vector<int>{3} : std::vector<int>{3, 0};
        EXPECT_EQ(a.rendererAsks, asked);
        EXPECT_EQ(a.GetRendererType(), c.rendererType);
        EXPECT_EQ(a.GetWindow() != nullptr, c.starts);
        EXPECT_EQ(trace.contains("Error: Creating Render Device!"), !c.starts);
        EXPECT_EQ(a.IsShuttingDown(), !c.starts);
        EXPECT_EQ(Platform::recordedMessageBoxes().size(), 0u); // no box either way
        if (!c.starts) {
            // Nothing else was made, and the loop does not run at all.
            EXPECT_EQ(a.GetWidgetManager(), nullptr);
            a.RunMainLoop();
            EXPECT_FALSE(Contains(a.hooks, "shutdown"));
        }
        app.reset();
    }
}

// The application's own window comes with a depth buffer.
TEST_F(AppTest, WindowHasADepthBuffer) {
    testsupport::TraceCapture trace;
    TestApp& a = Make();
    a.realRenderers = true;
    ASSERT_TRUE(a.Init());
    EXPECT_TRUE(trace.contains("bits depth buffer"));
}

// A desktop no larger than the game screen forces full screen, whatever the settings say.
TEST_F(AppTest, SmallDesktopForcesFullScreen) {
    Platform::setHeadlessDesktop(320, 240, 60);
    TestApp& a = Make();
    a.SetCheckDesktopSize(true);
    ASSERT_TRUE(a.Init());
    EXPECT_FALSE(a.IsWindowed());
    EXPECT_TRUE(a.IsForcedFullScreen());
}

// A second start while the first holds the guard brings the first window forward (restoring
// it) and makes nothing of its own; the guard comes free with the first instance.
TEST_F(AppTest, SecondInstanceBringsTheFirstForward) {
    TestApp& first = Make();
    first.SetSingleInstanceGuard(true);
    ASSERT_TRUE(first.Init());
    const Platform::WindowHandle firstWindow = first.GetWindow()->getWindowHandle();
    first.GetWindow()->minimize();
    ASSERT_TRUE(Platform::isIconic(firstWindow));

    auto second = std::make_unique<TestApp>(program.path());
    second->SetSingleInstanceGuard(true);
    EXPECT_FALSE(second->Init());
    EXPECT_EQ(second->GetWindow(), nullptr);
    EXPECT_TRUE(second->rendererAsks.empty());
    EXPECT_FALSE(Platform::isIconic(firstWindow));
    EXPECT_EQ(Platform::getForegroundWindow(), firstWindow);
    EXPECT_TRUE(second->GetStartFailure().empty()) << "another instance is no failure";
    EXPECT_FALSE(second->IsShuttingDown());
    second.reset();
    gAppBase = &first;

    // With the guard off a second application starts regardless (tests rely on it).
    app.reset();
    TestApp& third = Make();
    third.SetSingleInstanceGuard(true);
    EXPECT_TRUE(third.Init());
}

// Only a lock another instance holds means "already running". A lock file that cannot be used
// at all is an error with its path, never a silent end that every later start repeats.
TEST_F(AppTest, ALockThatCannotBeTakenIsAnErrorNamingItsPath) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Prepares the per-user folder (or what stands in its place); returns the lock's path.
        std::function<std::string(const testsupport::TempFolder& program, const fs::path& user)> prepare;
        const char* reason;
        bool needsOrdinaryUser;
    };
    const Case cases[] = {
        {"a folder named instance.lock",
         [](const testsupport::TempFolder&, const fs::path& user) {
             fs::create_directories((user / "instance.lock").string());
             return (user / "instance.lock").string();
         },
         "Is a directory", false},
        {"a link named instance.lock",
         [](const testsupport::TempFolder& testProgram, const fs::path& user) {
             const std::string target = testProgram.write("elsewhere", "");
             fs::create_directories(user);
             fs::create_symlink(target, (user / "instance.lock").string());
             return (user / "instance.lock").string();
         },
         "symbolic link", false},
        {"XDG_DATA_HOME naming a file",
         [](const testsupport::TempFolder& testProgram, const fs::path&) {
             ::setenv("XDG_DATA_HOME", testProgram.write("not_a_folder", "x").c_str(), 1);
             gAppDataFolderCache.clear();
             return ToNarrow(GetAppDataFolder()) + "instance.lock";
         },
         "Not a directory", false},
        {"a per-user folder that cannot be written",
         [](const testsupport::TempFolder&, const fs::path& user) {
             fs::create_directories(user);
             fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec);
             return (user / "instance.lock").string();
         },
         "Permission denied", true},
    };
    const char* const savedDataHome = std::getenv("XDG_DATA_HOME");
    const std::string dataHome = savedDataHome ? savedDataHome : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsOrdinaryUser && testsupport::RunningAsRoot()) {
            std::printf("skipped \"%s\": the superuser may write any folder\n", c.name);
            continue;
        }
        app.reset();
        gAppDataFolderCache.clear();
        fs::remove_all(userFolder);
        (void)GetAppDataFolder();
        const std::string lock = c.prepare(program, userFolder);
        TestApp& a = Make();
        a.SetSingleInstanceGuard(true);
        EXPECT_FALSE(a.Init());
        EXPECT_TRUE(a.IsShuttingDown());
        EXPECT_NE(a.GetStartFailure().find(lock), std::string::npos) << a.GetStartFailure();
        EXPECT_NE(a.GetStartFailure().find(c.reason), std::string::npos) << a.GetStartFailure();
        EXPECT_EQ(a.GetWindow(), nullptr);
        std::error_code ignored;
        fs::permissions(userFolder, fs::perms::owner_all, fs::perm_options::replace, ignored);
        if (dataHome.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    app.reset();
    gAppDataFolderCache.clear();
}

// The frame is drawn into the screen image and copied to the back buffer when presented.
TEST_F(AppTest, DrawsTheWidgetTreeThroughTheScreenImage) {
    TestApp& a = Start();
    auto widget = std::make_unique<SolidWidget>(40, 30, 20, 10, Color(0, 255, 0));
    a.GetWidgetManager()->AddWidget(widget.get());
    a.stopAtTime = 1000;
    a.SetStartLoadingThread(false);
    // Run a few frames, then look at the last one before shutdown closes the window.
    ZImage frame;
    a.onTick = [&frame](TestApp& testApp) {
        if (testApp.Count('D') >= 3 && frame.getWidth() == 0) {
            static_cast<ZWindowD3D9*>(testApp.GetWindow())->getBackBufferAsImage(320, 240, frame);
            testApp.RequestShutdown();
        }
    };
    a.RunMainLoop();
    ASSERT_EQ(frame.getWidth(), 320);
    auto at = [&frame](int x, int y) { return frame.getPixels()[y * 320 + x] & 0x00FFFFFFu; };
    EXPECT_EQ(at(45, 35), 0x0000FF00u); // green, engine layout (red in the low byte)
    EXPECT_EQ(at(59, 39), 0x0000FF00u);
    EXPECT_EQ(at(60, 35), 0x00000000u);
    EXPECT_EQ(at(10, 10), 0x00000000u);
    a.GetWidgetManager()->RemoveWidget(widget.get());
}

// A switch of the screen mode, either way, succeeds while the screen image is the open render
// target, and the next frames are drawn in the new mode.
TEST_F(AppTest, AModeSwitchWorksWhileTheScreenImageIsTheTarget) {
    TestApp& a = Start();
    auto widget = std::make_unique<SolidWidget>(40, 30, 20, 10, Color(0, 255, 0));
    a.GetWidgetManager()->AddWidget(widget.get());
    a.stopAtTime = 5000;
    a.SetStartLoadingThread(false);
    std::vector<bool> windowed;
    std::vector<uint32_t> colours;
    int switchedAt = 3;
    a.onTick = [&](TestApp& testApp) {
        if (testApp.Count('D') < switchedAt)
            return;
        ZImage frame;
        static_cast<ZWindowD3D9*>(testApp.GetWindow())->getBackBufferAsImage(320, 240, frame);
        if (frame.getWidth() == 320)
            colours.push_back(frame.getPixels()[35 * 320 + 45] & 0x00FFFFFFu);
        windowed.push_back(testApp.IsWindowed());
        if (windowed.size() == 3) {
            testApp.RequestShutdown();
            return;
        }
        testApp.SetWindowed(!testApp.IsWindowed());
        switchedAt = testApp.Count('D') + 2;
    };
    a.RunMainLoop();
    EXPECT_EQ(windowed, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(colours, (std::vector<uint32_t>(3, 0x0000FF00u)));
    a.GetWidgetManager()->RemoveWidget(widget.get());
}

// Without a render target for the screen image the frame goes straight to the back buffer.
TEST_F(AppTest, DrawsStraightToTheBackBufferWithoutScreenImage) {
    TestApp& a = Make();
    a.SetRenderToImage(false);
    ASSERT_TRUE(a.Init());
    EXPECT_EQ(a.GetScreenImage(), nullptr);
    auto widget = std::make_unique<SolidWidget>(0, 0, 8, 8, Color(0, 0, 255));
    a.GetWidgetManager()->AddWidget(widget.get());
    ZImage frame;
    a.SetStartLoadingThread(false);
    a.onTick = [&frame](TestApp& testApp) {
        if (testApp.Count('D') >= 2 && frame.getWidth() == 0) {
            static_cast<ZWindowD3D9*>(testApp.GetWindow())->getBackBufferAsImage(320, 240, frame);
            testApp.RequestShutdown();
        }
    };
    a.RunMainLoop();
    ASSERT_EQ(frame.getWidth(), 320);
    EXPECT_EQ(frame.getPixels()[3 * 320 + 3] & 0x00FFFFFFu, 0x00FF0000u);
    a.GetWidgetManager()->RemoveWidget(widget.get());
}

TEST_F(AppTest, LoadingProgress) {
    TestApp& a = Make();
    EXPECT_EQ(a.GetLoadingProgress(), 0.0f);
    a.SetStartLoadingThread(false);
    ASSERT_TRUE(a.Init());
    a.StartLoadingThread();
    a.mLoadingTaskCount = 4;
    a.mLoadingTasksDone = 1;
    EXPECT_FLOAT_EQ(a.GetLoadingProgress(), 0.25f);
    a.mLoadingTasksDone = 9;
    EXPECT_FLOAT_EQ(a.GetLoadingProgress(), 1.0f);
    a.WaitForLoadingThread();
    a.UpdateTick(); // the first update after loading completes it
    EXPECT_TRUE(a.IsLoadingCompleted());
    EXPECT_EQ(a.GetLoadingProgress(), 1.0f);
    EXPECT_TRUE(Contains(a.hooks, "loading done"));
}

// Each widget is clipped to its own rectangle; a clip set after another lands where it should.
TEST_F(AppTest, EachWidgetIsDrawnInsideItsOwnClip) {
    TestApp& a = Make();
    a.SetScreenSize(640, 480);
    ASSERT_TRUE(a.Init());
    std::vector<std::unique_ptr<SolidWidget>> widgets;
    widgets.push_back(std::make_unique<SolidWidget>(40, 40, 270, 190, Color(0, 255, 0)));
    widgets.push_back(std::make_unique<SolidWidget>(330, 40, 270, 190, Color(255, 0, 0)));
    widgets.push_back(std::make_unique<SolidWidget>(40, 250, 270, 190, Color(0, 0, 255)));
    for (auto& w : widgets)
        a.GetWidgetManager()->AddWidget(w.get());
    ZImage frame;
    a.SetStartLoadingThread(false);
    a.onTick = [&frame](TestApp& testApp) {
        if (testApp.Count('D') >= 3 && frame.getWidth() == 0) {
            static_cast<ZWindowD3D9*>(testApp.GetWindow())->getBackBufferAsImage(640, 480, frame);
            testApp.RequestShutdown();
        }
    };
    a.RunMainLoop();
    ASSERT_EQ(frame.getWidth(), 640);
    auto at = [&frame](int x, int y) { return frame.getPixels()[y * 640 + x] & 0x00FFFFFFu; };
    EXPECT_EQ(at(50, 50), 0x0000FF00u);
    EXPECT_EQ(at(340, 50), 0x000000FFu);
    EXPECT_EQ(at(590, 220), 0x000000FFu);
    EXPECT_EQ(at(50, 260), 0x00FF0000u);
    EXPECT_EQ(at(300, 430), 0x00FF0000u);
    for (auto& w : widgets)
        a.GetWidgetManager()->RemoveWidget(w.get());
}

// The debug overlays draw over the frame once the debug keys made their font: the FPS box in
// the bottom-right corner (opaque black with white text) and the information panel.
TEST_F(AppTest, DebugOverlaysDrawOverTheFrame) {
    TestApp& a = Start();
    a.EnableDebugKeys(true);
    ZEvent key;
    key.kind = kZEventKeyDown;
    key.engineKey = 12; // F3
    a.QueueInputMessage(&key);
    key.engineKey = 10; // F1: the panel at the bottom
    a.QueueInputMessage(&key);
    a.SetStartLoadingThread(false);
    auto widget = std::make_unique<SolidWidget>(0, 0, 320, 240, Color(0, 0, 255));
    a.GetWidgetManager()->AddWidget(widget.get());
    ZImage frame;
    a.onTick = [&frame](TestApp& testApp) {
        if (testApp.Count('D') >= 3 && frame.getWidth() == 0) {
            static_cast<ZWindowD3D9*>(testApp.GetWindow())->getBackBufferAsImage(320, 240, frame);
            testApp.RequestShutdown();
        }
    };
    a.RunMainLoop();
    a.GetWidgetManager()->RemoveWidget(widget.get());
    ASSERT_TRUE(a.IsFpsOverlayShown());
    ASSERT_EQ(frame.getWidth(), 320);
    auto at = [&frame](int x, int y) { return frame.getPixels()[y * 320 + x] & 0x00FFFFFFu; };
    EXPECT_EQ(at(160, 100), 0x00FF0000u); // the widget, untouched in the middle
    // Bottom-right box: black, with light (anti-aliased white) text in it.
    int black = 0, white = 0;
    for (int y = 200; y < 240; ++y)
        for (int x = 260; x < 320; ++x) {
            const uint32_t p = at(x, y);
            black += p == 0 ? 1 : 0;
            white += (p & 0xFF) > 100 && ((p >> 8) & 0xFF) > 100 && ((p >> 16) & 0xFF) > 100 ? 1 : 0;
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    // The panel's translucent black darkens the blue at the bottom left.
    const uint32_t panel = at(2, 238);
    EXPECT_NE(panel, 0x00FF0000u);
}
