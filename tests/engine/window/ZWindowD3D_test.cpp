// The Direct3D 8 window: made by the factory as renderer type 0, what it does differently from
// the Direct3D 9 window (side by side in tables), its device-reset protocol and lost device
// through the device's fault injection, giving up the display when it leaves the foreground in
// full screen, the retrace flush and the back buffer read in place.
#include "D3DWindowRecording.h"

#include "engine/batch/ZBatchD3D.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZD3D8DeviceHooks.h"
#include "engine/window/ZD3D9DeviceHooks.h"
#include "engine/window/ZPixelShader.h"
#include "engine/window/ZWindowD3D.h"
#include "engine/window/ZWindowD3D9.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/ddraw/DirectDraw7.h"
#include "platform/system/Clock.h"
#include "platform/system/Modules.h"
#include "platform/system/TraceSink.h"
#include "platform/window/Display.h"
#include "platform/window/DropFiles.h"
#include "platform/window/FlashWindowEx.h"
#include "platform/window/InputInjection.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/ProgramIcons.h"
#include "platform/window/WindowConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Platform::D3D;
using Platform::D3D9::CallRecorder9;
using Platform::D3D9::RecordedCall;
using Platform::D3D9::Seams9;

namespace {

using namespace D3DWindowRecording;

// The two Direct3D windows under one roof, so that a test can ask either the same question.
struct Opened {
    // Borrowed from the fixture's owner, so it is valid only until the next openType() or
    // owner.reset().
    ZWindow* window = nullptr;
    bool created = false;
    // The presentation record the device holds.
    uint32_t swapEffect = 0;
    // Filled from PresentationInterval under Direct3D 9 and from FullScreen_PresentationInterval
    // under Direct3D 8, so both can be compared as one field.
    uint32_t interval = 0;
    uint32_t flags = 0;
    bool windowed = true;
};

// The fixture resets process-wide state (fault seams, clock, desktop, message queue, hooks) on
// both sides of each test, because a leftover would change what the next window does. Tests call
// open() or openType(), check created, then use window or owner.
class ZWindowD3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Platform::windowVideoAvailable());
        Seams9::reset();
        Platform::DDraw::SeamsDDraw::reset();
        Platform::resetModuleAvailability();
        Platform::resetFlashWindowExCalls();
        // A copy taken before any test can replace the hooks. TearDown writes it back, so
        // recording hooks never outlive their test.
        savedHooks8 = ZD3D8DeviceHooks::instance();
        // With the virtual clock a test can expect exact milliseconds, as the frame limiter test
        // does.
        Platform::setVirtualClock(true);
        Platform::setHeadlessDesktop(1920, 1080, 60);
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        gSystemCursorHidden = false;
        gEvents.clear();
        // The sink captures this, so it has to be removed before the fixture dies; TearDown does
        // that right after destroying the window.
        Platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }

    void TearDown() override {
        // The window goes first, while the hooks, seams and virtual clock it ran with are still in
        // place. Restoring those earlier would have its cleanup run against a different set.
        owner.reset();
        Platform::setTraceSink(nullptr);
        ZD3D8DeviceHooks::instance() = savedHooks8;
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        Platform::resetModuleAvailability();
        Platform::DDraw::SeamsDDraw::reset();
        Seams9::reset();
        Platform::setVirtualClock(false);
        gSystemCursorHidden = false;
    }

    // A window of the renderer type through the factory, created as asked.
    ZWindow* openType(int type, bool windowed = true, bool aspectCorrection = false, bool resizable = false,
                      int width = 1024, int height = 768) {
        // The old window must be gone before the factory runs. The reset() below evaluates
        // createWindow() before it deletes what it held, so without this line two windows would
        // exist at once and share globals such as gCurrentWindow.
        owner.reset();
        owner.reset(ZSystem::createWindow(type, 1));
        owner->setAspectCorrection(aspectCorrection);
        // A failed creation is only noted here: the window object stays in owner, so a test can
        // still ask it what it left behind.
        created = owner->createGameWindow(width, height, 32, windowed, "Test window", 0, resizable);
        // The cast gives null for an object that is not a ZWindowD3D, so helpers that go through
        // window are meant for renderer type 0.
        window = dynamic_cast<ZWindowD3D*>(owner.get());
        return owner.get();
    }
    // Returns the window even when its creation failed, so callers check created and not the
    // pointer.
    ZWindowD3D* open(bool windowed = true, bool aspectCorrection = false) {
        openType(ZSystem::kRendererD3D8, windowed, aspectCorrection);
        return window;
    }

    // What the device of either window holds now.
    Opened describe() const {
        // Without a device the defaults stay: zeros and windowed. A test should therefore assert
        // created before it trusts these fields.
        Opened o;
        o.window = owner.get();
        o.created = created;
        // The two devices have presentation records of different types with differently named
        // interval fields, so each needs its own branch. The values are copied; a later reset does
        // not change an Opened taken before it.
        if (auto* d9 = dynamic_cast<ZWindowD3D9*>(owner.get()); d9 && d9->getDevice()) {
            const auto& p = d9->getDevice()->presentParameters();
            o.swapEffect = p.SwapEffect;
            o.interval = p.PresentationInterval;
            o.flags = p.Flags;
            o.windowed = p.Windowed != 0;
        } else if (window && window->getDevice()) {
            const auto& p = window->getDevice()->presentParameters();
            o.swapEffect = p.SwapEffect;
            o.interval = p.FullScreen_PresentationInterval;
            o.flags = p.Flags;
            o.windowed = p.Windowed != 0;
        }
        return o;
    }

    // Compares whole lines, so an expected text must match to the last character, sizes and error
    // codes included.
    bool traced(const std::string& line) const {
        return std::find(traces.begin(), traces.end(), line) != traces.end();
    }

    // Needs a Direct3D 8 window in window; neither this nor backBuffer() checks for null.
    Platform::D3D8::Device8* device() const { return window->getDevice(); }
    Platform::D3D9::Surface9* backBuffer() const { return device()->backBuffer(); }

    void installRecordingHooks() {
        ZD3D8DeviceHooks& hooks = ZD3D8DeviceHooks::instance();
        // Starting from a default set drops the hooks installed before, so none of them stays
        // active beside the recording ones.
        hooks = ZD3D8DeviceHooks{};
        // The qualifier is required: inside the class the member of the same name hides the
        // namespace function.
        D3DWindowRecording::installRecordingHooks(hooks);
    }

    std::unique_ptr<ZWindow> owner;
    // Points into owner and is not cleared by owner.reset(), so it must not be used again until
    // openType() has set it anew.
    ZWindowD3D* window = nullptr;
    bool created = false;
    // Grows over the whole test. A test that opens several windows and looks for the same line
    // twice has to clear it in between.
    std::vector<std::string> traces;
    ZD3D8DeviceHooks savedHooks8;
};

TEST_F(ZWindowD3DTest, RendererTypeZeroIsTheDirect3D8Window) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(created);
    EXPECT_EQ(gRendererType, ZSystem::kRendererD3D8);
    EXPECT_EQ(gCurrentWindow, window);
    EXPECT_EQ(gWindowD3D8, window);
    EXPECT_EQ(gWindowD3D9, nullptr);
    EXPECT_TRUE(window->isInScene());
    // The window holds one reference to the module while it lives; the count is back at 0 after
    // its destruction below.
    EXPECT_EQ(Platform::moduleReferences(u"d3d8.dll"), 1);
    EXPECT_TRUE(window->hasAcceleratorTable());
    // The 60 comes from the headless desktop's refresh rate set in SetUp.
    EXPECT_EQ(window->limiterFrequency(), 60);
    for (const char* line :
         {"D3D8: creating 1024x768 game window (windowed mode)", "D3D8: device created successfully",
          "D3D8: A8R8G8B8 render targets are supported",
          "D3D8: game window successfully created, actual size is 1024x768"})
        EXPECT_TRUE(traced(line)) << line;
    // rfind with position 0 can match only at the start, so this asks whether each line begins
    // with the prefix.
    for (const std::string& line : traces)
        EXPECT_EQ(line.rfind("D3D8: ", 0), 0u) << line;

    // Surfaces and batches made now are the Direct3D 8 ones, drawing on its device.
    std::unique_ptr<ZGraphic> picture(ZSystem::createGraphic());
    std::unique_ptr<ZBatch> batch(ZSystem::createBatch());
    ASSERT_NE(dynamic_cast<ZGraphicD3D*>(picture.get()), nullptr);
    ASSERT_NE(dynamic_cast<ZBatchD3D*>(batch.get()), nullptr);
    const uint32_t red = ZImage::pack(255, 0, 0, 255);
    std::vector<uint32_t> pixels(8 * 8, red);
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 8, 8, true, false, false, nullptr));
    // The 8 x 8 picture covers x 100 to 107 and y 50 to 57. The pixels checked below are its top
    // left corner and, at x 108, the first one past its right edge, which must still be black.
    picture->blitRect(0, 0, 8, 8, 100, 50, false, false);
    ZImage image;
    ASSERT_TRUE(window->getBackBufferAsImage(1024, 768, image));
    EXPECT_EQ(image.getPixels()[50 * 1024 + 100], red);
    EXPECT_EQ(image.getPixels()[50 * 1024 + 108], ZImage::pack(0, 0, 0, 255));
    // The picture and the batch belong to the window's device, so they are released before the
    // window is.
    picture.reset();
    batch.reset();

    // Copied out now, because the window cannot be asked for its handle once owner has destroyed
    // it.
    const Platform::WindowHandle handle = window->getWindowHandle();
    owner.reset();
    EXPECT_EQ(gWindowD3D8, nullptr);
    EXPECT_FALSE(Platform::isWindow(handle));
    EXPECT_EQ(Platform::moduleReferences(u"d3d8.dll"), 0);
    EXPECT_TRUE(traced("D3D8: cleaned up"));
}

TEST_F(ZWindowD3DTest, SwapEffectAndIntervalFollowModeAndFrameRate) {
    constexpr uint32_t kImmediate = D3DPRESENT_INTERVAL_IMMEDIATE;
    struct Case {
        const char* name;
        bool windowed;
        int rate;
        // The expected fields for each renderer. Direct3D 8 keeps the default interval in a window
        // whatever the rate, while full screen takes a copying swap with interval one, unless the
        // rate is -1, which gives discard and immediate.
        uint32_t swap9, interval9, swap8, interval8;
    } cases[] = {
        {"windowed", true, 0, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE, D3DSWAPEFFECT_DISCARD,
         D3DPRESENT_INTERVAL_DEFAULT},
        {"windowed without retrace wait", true, -1, D3DSWAPEFFECT_DISCARD, kImmediate, D3DSWAPEFFECT_DISCARD,
         D3DPRESENT_INTERVAL_DEFAULT},
        {"full screen", false, 0, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE, D3DSWAPEFFECT_COPY,
         D3DPRESENT_INTERVAL_ONE},
        {"full screen with a limit", false, 30, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE,
         D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE},
        {"full screen without retrace wait", false, -1, D3DSWAPEFFECT_DISCARD, kImmediate,
         D3DSWAPEFFECT_DISCARD, kImmediate},
    };
    for (const Case& c : cases) {
        for (int type : {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8}) {
            SCOPED_TRACE(std::string(c.name) +
                         (type == ZSystem::kRendererD3D8 ? ", Direct3D 8" : ", Direct3D 9"));
            // Made in the mode, then the rate set: the reset recomputes both fields.
            openType(type, c.windowed);
            ASSERT_TRUE(created);
            owner->setMaxFrameRate(c.rate);
            const Opened o = describe();
            const bool d3d8 = type == ZSystem::kRendererD3D8;
            EXPECT_EQ(o.swapEffect, d3d8 ? c.swap8 : c.swap9);
            EXPECT_EQ(o.interval, d3d8 ? c.interval8 : c.interval9);
            // Direct3D 8 asks for a lockable back buffer, since its window locks the back buffer
            // itself to read it; Direct3D 9 sets no flag.
            EXPECT_EQ(o.flags, d3d8 ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0u);
            // Toggled to the other mode and back, the fields follow again.
            ASSERT_TRUE(owner->toggleFullScreen(c.windowed));
            // The argument is the wanted full-screen state. For a windowed case the calls are
            // true, then false, which ends in the starting mode, so the fields must equal those
            // noted in o.
            ASSERT_TRUE(owner->toggleFullScreen(!c.windowed));
            EXPECT_EQ(describe().swapEffect, o.swapEffect);
            EXPECT_EQ(describe().interval, o.interval);
            owner.reset();
        }
    }
}

TEST_F(ZWindowD3DTest, WindowDifferencesSideBySide) {
    const uint32_t icon[4] = {0xFF112233u, 0xFF112233u, 0xFF112233u, 0xFF112233u};
    for (int type : {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8}) {
        const bool d3d8 = type == ZSystem::kRendererD3D8;
        SCOPED_TRACE(d3d8 ? "Direct3D 8" : "Direct3D 9");

        // Asked for a resizable window: only Direct3D 9 makes one, and takes dropped files.
        openType(type, true, false, true);
        ASSERT_TRUE(created);
        const Platform::WindowHandle handle = owner->getWindowHandle();
        EXPECT_EQ((Platform::getWindowStyle(handle) & Platform::kWsThickFrame) != 0, !d3d8);
        EXPECT_EQ(Platform::acceptsDroppedFiles(handle), !d3d8);
        // The size message stands for the user dragging the border. Direct3D 9 takes 1200 as its
        // new game width; Direct3D 8 keeps the 1024 it was created with, and ignores
        // resizeBackBuffer() in the same way.
        Platform::sendMessage(handle, Platform::kWmSize, 0, Platform::makeLParam(1200, 700));
        EXPECT_EQ(owner->getGameWidth(), d3d8 ? 1024 : 1200);
        owner->resizeBackBuffer(800, 600);
        EXPECT_EQ(owner->getGameWidth(), d3d8 ? 1024 : 800);
        Platform::MinMaxInfo info;
        Platform::sendMessage(handle, Platform::kWmGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
        // Direct3D 9 writes a minimum width of 930. The 0 under Direct3D 8 is the structure's
        // initial value, left untouched.
        EXPECT_EQ(info.minTrackSize.x, d3d8 ? 0 : 930);

        // Alt+Enter and F10: kind 200 and a key-down under Direct3D 9, nothing under 8 (the
        // accelerators take them; keys with Alt make no events).
        owner->setEventCallback(&recordEvent);
        gEvents.clear();
        Platform::injectKey(handle, Platform::kVkMenu, true);
        Platform::injectKey(handle, Platform::kVkReturn, true);
        Platform::injectKey(handle, Platform::kVkReturn, false);
        Platform::injectKey(handle, Platform::kVkA, true);
        Platform::injectKey(handle, Platform::kVkA, false);
        Platform::injectKey(handle, Platform::kVkMenu, false);
        Platform::injectKey(handle, Platform::kVkF10, true);
        Platform::injectKey(handle, Platform::kVkF10, false);
        // This Return comes after Alt has been released, so it is an ordinary key. It is the one
        // event Direct3D 8 must deliver, which shows that the empty result for the other keys is
        // not a dead callback.
        Platform::injectKey(handle, Platform::kVkReturn, true);
        // The injected keys reach the callback only once the window has worked through its
        // messages.
        owner->processEvents();
        std::vector<int> downs;
        for (const ZEvent& e : gEvents)
            if (e.kind == 6 || e.kind == 200)
                downs.push_back(e.kind == 200 ? 200 : e.virtualKey);
        // Alt+Enter appears as 200 in place of a Return key-down, so Return is listed once, for
        // the plain press at the end. Releases are of another kind and are filtered out above.
        const std::vector<int> expected9 = {Platform::kVkMenu, 200, Platform::kVkA, Platform::kVkF10,
                                            Platform::kVkReturn};
        const std::vector<int> expected8 = {Platform::kVkReturn};
        EXPECT_EQ(downs, d3d8 ? expected8 : expected9);
        owner->setEventCallback(nullptr);

        // Pixel shaders: an object under Direct3D 9, a handle under 8; no constants under 8.
        {
            // The enclosing block ends the shader's life before owner.reset() destroys the window
            // and its device.
            ZPixelShader shader({0xFFFF0200u, 0x0000FFFFu});
            owner->setMaxFrameRate(-1); // a reset: the shaders are made for the device
            EXPECT_EQ(shader.deviceShader() != nullptr, !d3d8);
            EXPECT_EQ(shader.deviceHandle() != 0, d3d8);
            recorder().setEnabled(true);
            owner->setPixelShader(&shader);
            owner->setPixelShader(nullptr);
            const float values[4] = {1, 2, 3, 4};
            owner->setPixelShaderConstant(0, values);
            recorder().setEnabled(false);
            std::vector<uint64_t> set;
            for (const RecordedCall& call : recorder().calls())
                if (call.name == "SetPixelShader")
                    set.push_back(call.args.at(0));
            // Setting the shader and taking it away make one device call each. The size is
            // asserted first because both elements are indexed below.
            ASSERT_EQ(set.size(), 2u);
            // Only Direct3D 8 has a handle to compare with; for Direct3D 9 the test asks just that
            // the second call passes 0.
            if (d3d8) {
                EXPECT_EQ(set[0], shader.deviceHandle());
            }
            EXPECT_EQ(set[1], 0u);
            EXPECT_EQ(recorder().count("SetPixelShaderConstantF"), d3d8 ? 0 : 1);
            recorder().clear();
        }
        owner.reset();

        // The icon of the window class, when the program has one.
        Platform::setProgramIcon(160, icon, 2, 2);
        openType(type);
        EXPECT_EQ(Platform::appliedProgramIcon(owner->getWindowHandle()), 160);
        Platform::clearProgramIcons();
        owner.reset();
    }
}

TEST_F(ZWindowD3DTest, FullScreenPillarBoxesWithOneScaleAndBlackBars) {
    // The scale is the smaller of the two desktop to game ratios. For 1920 x 1080 that is 1080 /
    // 768 = 1.40625, so the picture is 1440 wide and starts at (1920 - 1440) / 2 = 240. For 1280 x
    // 1024 it is 1280 / 1024 = 1.25, giving a height of 960 and bars of 32 above and below. The
    // 1330 x 1000 desktop is not scaled at all and keeps a 1024 wide back buffer.
    struct Case {
        const char* name;
        int desktopWidth, desktopHeight;
        bool widescreen;
        int actualWidth, actualHeight, offsetX, offsetY;
        float scale;
        int backBufferWidth;
    } cases[] = {
        {"widescreen", 1920, 1080, true, 1440, 1080, 240, 0, 1.40625f, 1920},
        {"narrow", 1280, 1024, false, 1280, 960, 0, 32, 1.25f, 1280},
        {"4:3 scaled", 1280, 960, true, 1280, 960, 0, 0, 1.25f, 1280},
        {"almost 4:3", 1330, 1000, false, 1024, 768, 0, 0, 1.0f, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::setHeadlessDesktop(c.desktopWidth, c.desktopHeight, 60);
        open(false, true);
        ASSERT_TRUE(created);
        EXPECT_EQ(window->isWidescreenCorrected(), c.widescreen);
        EXPECT_EQ(window->getActualWidth(), c.actualWidth);
        EXPECT_EQ(window->getActualHeight(), c.actualHeight);
        EXPECT_EQ(window->getOffsetX(), c.offsetX);
        EXPECT_EQ(window->getOffsetY(), c.offsetY);
        EXPECT_FLOAT_EQ(window->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(window->getScaleY(), c.scale);
        // When the picture is scaled, the back buffer spans the whole desktop width, bars
        // included, and not just the picture.
        EXPECT_EQ(device()->presentParameters().BackBufferWidth, static_cast<uint32_t>(c.backBufferWidth));
        owner.reset();
    }

    // The picture between two black bars, the game size read back.
    Platform::setHeadlessDesktop(1920, 1080, 60);
    open(false, true);
    ASSERT_TRUE(created);
    window->setClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    window->setWorldView(0, 0, 0, 1, true);
    window->flipBackBuffer(false);
    const Platform::D3D9::Surface9* shown = backBuffer();
    ASSERT_NE(shown, nullptr);
    // The clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153.
    const uint32_t inside = 0xFF000000u | 51u << 16 | 102u << 8 | 153u;
    // The picture covers x 240 to 1679, as 240 + 1440 = 1680. Columns 239 and 1680 are therefore
    // the bar pixels that touch it, and an offset wrong by one would show there.
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {{0, 500, 0xFF000000u}, {239, 500, 0xFF000000u}, {240, 500, inside},
                  {1679, 1079, inside},  {1680, 0, 0xFF000000u},  {1919, 1079, 0xFF000000u}};
    // Alpha is forced to opaque before comparing, so only the colour counts. The const_cast is
    // there to call image() through the const pointer.
    for (const Probe& p : probes)
        EXPECT_EQ(const_cast<Platform::D3D9::Surface9*>(shown)->image()->pixel(p.x, p.y) | 0xFF000000u,
                  p.argb)
            << p.x << ", " << p.y;
    ZImage image;
    // Reading back at game size leaves the bars out: pixel 0 is the picture's corner at x 240, not
    // the black at x 0.
    ASSERT_TRUE(window->getBackBufferAsImage(1024, 768, image));
    EXPECT_EQ(image.getPixels()[0], ZImage::pack(51, 102, 153, 255));
}

TEST_F(ZWindowD3DTest, ModeSwitchSearchesTheDepthFormatAgainAndChecksRenderTargetUse) {
    for (int type : {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8}) {
        const bool d3d8 = type == ZSystem::kRendererD3D8;
        SCOPED_TRACE(d3d8 ? "Direct3D 8" : "Direct3D 9");
        openType(type);
        ASSERT_TRUE(created);
        // Recording begins after the window is open, so the format checks made during creation do
        // not count, only those of the mode switch.
        recorder().setEnabled(true);
        ASSERT_TRUE(owner->toggleFullScreen(true));
        recorder().setEnabled(false);
        int depthChecks = 0;
        std::vector<uint64_t> surfaceUsages;
        for (const RecordedCall& call : recorder().calls()) {
            if (call.name != "CheckDeviceFormat")
                continue;
            // Argument 1 is the usage and argument 2 the resource type. Depth checks are also made
            // for surfaces, so they are sorted out first and do not end up among surfaceUsages.
            if (call.args.at(1) == D3DUSAGE_DEPTHSTENCIL)
                ++depthChecks;
            else if (call.args.at(2) == D3DRTYPE_SURFACE)
                surfaceUsages.push_back(call.args.at(1));
        }
        // Direct3D 8 looks for a depth format again on the switch; Direct3D 9 makes no such check
        // here.
        EXPECT_EQ(depthChecks > 0, d3d8);
        ASSERT_FALSE(surfaceUsages.empty());
        EXPECT_EQ(surfaceUsages.front(), d3d8 ? D3DUSAGE_RENDERTARGET : 0u);
        recorder().clear();
        owner.reset();
    }
}

TEST_F(ZWindowD3DTest, FailedDeviceNamesItsPixelFormat) {
    Seams9::instance().failCreateDevice = 2;
    open();
    EXPECT_FALSE(created);
    EXPECT_TRUE(traced("D3D8: CreateDevice returned 0x8876086A for pixel format 22, ERROR"));
    // A failed creation leaves no native window, no current window and no module reference,
    // although the window object itself is still held by owner.
    EXPECT_EQ(window->getWindowHandle(), nullptr);
    EXPECT_EQ(gCurrentWindow, nullptr);
    EXPECT_EQ(Platform::moduleReferences(u"d3d8.dll"), 0);
}

TEST_F(ZWindowD3DTest, LostDeviceIsResetInProtocolOrderAtTheFlip) {
    // The hooks stand in from the start, so no real surface holds on to the device.
    installRecordingHooks();
    open();
    ASSERT_TRUE(created);
    recorder().setEnabled(true);
    // With 1 the device stays lost through the first flip and recovers at the second; with 0, as
    // in the next test, one flip is enough.
    device()->simulateDeviceLoss(1);

    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isDeviceLost());
    EXPECT_FALSE(window->isInScene());
    // A flip that finds the device still lost neither presents nor opens a frame, so nothing is
    // drawn until the reset.
    EXPECT_EQ(recorder().count("Present"), 0);
    EXPECT_EQ(recorder().count("BeginScene"), 0);

    // Cleared so that the list compared below holds the calls of the second flip alone.
    recorder().clear();
    window->flipBackBuffer(false);
    // The order matters: Direct3D refuses a Reset while resources in default memory are still
    // held, so surfaces and batch buffers are released before it. After it, two empty frames are
    // cleared and presented, and only then are render targets and buffers restored and the device
    // handed out again. The last Present, cooperative level test and BeginScene are the ordinary
    // end of a flip.
    const std::vector<std::string> expected = {"hook:closeOpenRenderTarget",
                                               "hook:resetBatchFrames",
                                               "TestCooperativeLevel",
                                               "hook:releaseDeviceObjects",
                                               "hook:releaseBatchBuffers",
                                               "Reset",
                                               "BeginScene",
                                               "Clear",
                                               "EndScene",
                                               "Present",
                                               "BeginScene",
                                               "Clear",
                                               "EndScene",
                                               "Present",
                                               "hook:restoreRenderTargets",
                                               "hook:restoreBatchBuffers",
                                               "hook:attachDevice",
                                               "hook:setBatchDevice",
                                               "Present",
                                               "TestCooperativeLevel",
                                               "BeginScene"};
    EXPECT_EQ(protocolCalls(), expected);
    EXPECT_TRUE(traced("D3D8: device lost, resetting"));
    EXPECT_FALSE(window->isDeviceLost());
    EXPECT_TRUE(window->isInScene());

    // A reset that fails is tried again at the next flip.
    Seams9::instance().cooperativeLevels = {D3DERR_DEVICENOTRESET};
    // Only one Reset fails, so the flip after it succeeds with a single further Reset and opens a
    // frame again.
    Seams9::instance().failResets = 1;
    window->flipBackBuffer(false);
    EXPECT_TRUE(traced("D3D8: Reset returned 0x88760868 for flipBackBuffer, ERROR"));
    EXPECT_FALSE(window->isInScene());
    recorder().clear();
    window->flipBackBuffer(false);
    EXPECT_EQ(recorder().count("Reset"), 1);
    EXPECT_TRUE(window->isInScene());
}

TEST_F(ZWindowD3DTest, SurfacesBatchesAndShadersComeBackAfterAReset) {
    open();
    ASSERT_TRUE(created);
    std::unique_ptr<ZGraphic> target(ZSystem::createGraphic());
    ASSERT_TRUE(target->makeRenderTarget(32, 32, true, true, false));
    std::unique_ptr<ZBatch> batch(ZSystem::createBatch());
    // A dynamic buffer and a render target both have to be released for a Reset, so each must
    // report its loss afterwards, even though it is usable again.
    ASSERT_TRUE(batch->allocateBuffer(60, ZBatch::kDynamicTransformed));
    ZPixelShader shader({0xFFFF0200u, 0x0000FFFFu});
    device()->simulateDeviceLoss(0);
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->isDeviceLost());
    EXPECT_TRUE(target->wasRenderTargetLost());
    EXPECT_TRUE(batch->wasBufferLost());
    EXPECT_NE(shader.deviceHandle(), 0u);
    // Exactly one shader: it was made anew for the device without the old one being left beside
    // it.
    EXPECT_EQ(device()->pixelShaderCount(), 1);

    // Drawn into after the reset, the target shows it.
    target->beginRenderToTarget();
    target->drawRect(0, 0, 32, 32, 0, 1, 0, 1);
    target->endRenderToTarget();
    // The target lands on x and y 10 to 41, so the pixel at (20, 20) read below lies inside it and
    // must be the green drawn after the reset.
    target->blitRect(0, 0, 32, 32, 10, 10, false, false);
    ZImage image;
    ASSERT_TRUE(window->getBackBufferAsImage(1024, 768, image));
    EXPECT_EQ(image.getPixels()[20 * 1024 + 20], ZImage::pack(0, 255, 0, 255));
}

TEST_F(ZWindowD3DTest, FullScreenWindowInTheBackgroundGivesUpTheDisplay) {
    struct Case {
        const char* name;
        bool flashAvailable;
        // A window that is quitting is treated as lost too, but it is neither reset nor minimised,
        // and no flashing is stopped.
        bool quitRequested;
    } cases[] = {{"switched away", true, false},
                 {"without FlashWindowEx", false, false},
                 {"while quitting", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case the lookup of FlashWindowEx finds nothing. The window must still be
        // reset and minimised, just without the flash call.
        Platform::setExportAvailable(u"user32.dll", "FlashWindowEx", c.flashAvailable);
        Platform::resetFlashWindowExCalls();
        open(false);
        ASSERT_TRUE(created);
        const Platform::WindowHandle handle = window->getWindowHandle();
        window->setQuitRequested(c.quitRequested);
        Platform::injectFocus(handle, false);
        recorder().setEnabled(true);
        window->flipBackBuffer(false);
        recorder().setEnabled(false);
        EXPECT_TRUE(window->isDeviceLost());
        EXPECT_FALSE(window->isInScene());
        EXPECT_EQ(recorder().count("Reset"), c.quitRequested ? 0 : 1);
        EXPECT_EQ(Platform::isIconic(handle), !c.quitRequested);
        EXPECT_EQ(Platform::flashWindowExCalls(Platform::kFlashwStop),
                  c.flashAvailable && !c.quitRequested ? 1 : 0);
        // Looking up FlashWindowEx must not leave a reference to user32.dll behind, whether it was
        // found or not.
        EXPECT_EQ(Platform::moduleReferences(u"user32.dll"), 0);

        // Back in front, the next flip resets the device and opens a frame.
        recorder().clear();
        Platform::showWindow(handle, Platform::kSwShowNormal);
        Platform::setForegroundWindow(handle);
        // The window is shown, brought to the front and given its messages before the flip. That
        // flip then makes exactly one Reset in all three cases, also while quitting.
        window->processEvents();
        recorder().setEnabled(true);
        window->flipBackBuffer(false);
        recorder().setEnabled(false);
        EXPECT_EQ(recorder().count("Reset"), 1);
        EXPECT_FALSE(window->isDeviceLost());
        EXPECT_TRUE(window->isInScene());
        recorder().clear();
        owner.reset();
        Platform::resetModuleAvailability();
    }
}

TEST_F(ZWindowD3DTest, FullScreenFlipReadsTheBackBufferToWaitForTheFrame) {
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "full screen");
        open(windowed);
        ASSERT_TRUE(created);
        for (int rate : {0, -1}) {
            // Changing the rate resets the device, so it is done before recording starts and its
            // calls stay out of the list.
            window->setMaxFrameRate(rate);
            recorder().setEnabled(true);
            window->flipBackBuffer(false);
            recorder().setEnabled(false);
            std::vector<RecordedCall> locks;
            for (const RecordedCall& call : recorder().calls())
                if (call.name == "Surface8::LockRect")
                    locks.push_back(call);
            if (windowed) {
                EXPECT_TRUE(locks.empty());
            } else {
                // One read-only lock of the 32 x 32 corner, whatever the frame rate.
                ASSERT_EQ(locks.size(), 1u) << rate;
                EXPECT_EQ(locks[0].args, (std::vector<uint64_t>{D3DLOCK_READONLY | 0x8000u, 32, 32}));
            }
            recorder().clear();
        }
        owner.reset();
    }
}

TEST_F(ZWindowD3DTest, WindowedFramesAreHeldToTheDisplayFrequency) {
    for (int type : {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8}) {
        const bool d3d8 = type == ZSystem::kRendererD3D8;
        SCOPED_TRACE(d3d8 ? "Direct3D 8" : "Direct3D 9");
        openType(type);
        ASSERT_TRUE(created);
        // One flip before the clock is read, so that the limiter already has a previous frame to
        // measure from.
        owner->flipBackBuffer(false);
        const int start = ZSystem::getMilliseconds();
        // At 60 Hz a frame lasts 1000 / 60 = 16.67 ms. The limiter waits whole milliseconds, so
        // the steps alternate between 16 and 17 and six frames take 99 ms of virtual time.
        for (int i = 0; i < 6; ++i)
            owner->flipBackBuffer(false);
        // Direct3D 9 leaves the pace to the presentation interval; Direct3D 8 limits itself.
        EXPECT_EQ(ZSystem::getMilliseconds() - start, d3d8 ? 16 + 17 + 16 + 17 + 17 + 16 : 0);
        owner.reset();
    }
}

TEST_F(ZWindowD3DTest, ClearedAndFadedFrameReadsBackInPlace) {
    open();
    ASSERT_TRUE(created);
    // The added 0.001 is about a quarter of a colour step (0.001 * 255 = 0.255). It keeps a value
    // such as 200 / 255 from coming out just under 200 and being cut to 199.
    window->setClearColor(200 / 255.0f + 0.001f, 100 / 255.0f + 0.001f, 50 / 255.0f + 0.001f, 1.0f);
    window->setWorldView(0, 0, 0, 1, true);
    recorder().setEnabled(true);
    ZImage image;
    ASSERT_TRUE(window->getBackBufferAsImage(1024, 768, image));
    recorder().setEnabled(false);
    EXPECT_EQ(recorder().count("Surface8::LockRect"), 1) << "the back buffer itself, no copy";
    EXPECT_EQ(recorder().count("CreateTexture"), 0);
    EXPECT_EQ(image.getPixels()[1024 * 300 + 77], ZImage::pack(200, 100, 50, 255));
    window->setFadeLevel(0.5f);
    window->flipBackBuffer(false);
    // A fade of 0.5 becomes 128. For 200 this gives (25600 + 255) >> 8 = 100, for 100 it gives 50
    // and for 50 it gives 25.
    auto fade = [](unsigned c) { return (c * 128 + 255) >> 8; };
    // Asked for at half size this time. The frame has one colour throughout, so scaling cannot
    // change the value of the pixel checked.
    ASSERT_TRUE(window->getBackBufferAsImage(512, 384, image));
    EXPECT_EQ(image.getWidth(), 512);
    EXPECT_EQ(image.getPixels()[512 * 100 + 77], ZImage::pack(fade(200), fade(100), fade(50), 255));
}

TEST_F(ZWindowD3DTest, VideoMemoryIsMeasuredThroughDirectDraw) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*setup)();
        bool created;
        const char* trace;
    } cases[] = {
        {"DirectDraw reports too little, though textures have room",
         [] { Platform::DDraw::SeamsDDraw::instance().videoMemory = 2u * 1024 * 1024; }, false,
         "D3D8: minimum requirement of 4 MB of VRAM not met, ERROR"},
        {"DirectDraw reports enough", [] { Platform::DDraw::SeamsDDraw::instance().videoMemory = 64u << 20; },
         true, "D3D8: 67108864 bytes (64 MB) of VRAM available"},
        {"no DirectDraw: the texture memory counts",
         [] {
             Platform::DDraw::SeamsDDraw::instance().available = false;
             // This is 4718592 + 2097152 = 6815744 bytes, which is more than 4 MB, yet the
             // creation must fail: the share of 6 bytes for each of the 1024 x 768 pixels does not
             // count, and the 2 MB left are too little.
             Seams9::instance().availableTextureMemory = 1024 * 768 * 6 + 2 * 1024 * 1024;
         },
         false, "D3D8: minimum requirement of 4 MB of VRAM not met, ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh seams, since its setup changes only the values it needs and
        // would otherwise inherit those of the case before.
        Seams9::reset();
        Platform::DDraw::SeamsDDraw::reset();
        c.setup();
        // The first and the last case expect the same line, so one left over from the first would
        // let the last pass wrongly.
        traces.clear();
        open();
        EXPECT_EQ(created, c.created);
        EXPECT_TRUE(traced(c.trace)) << c.trace;
        owner.reset();
    }
}

} // namespace
