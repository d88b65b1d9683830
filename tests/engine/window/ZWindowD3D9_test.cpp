/*
 * Runs ZWindowD3D9 against a simulated Direct3D 9 device and a headless desktop, from creation
 * through flips, device loss, mode switches, messages and pointer handling to destruction. A test
 * opens a window through the ZSystem factory, which leaves a frame open; a flip presents that
 * frame and opens the next unless the device is lost. Seams9 makes the device refuse or report
 * things, the recorder and the device hooks show the order of calls, and the trace sink collects
 * the window's messages. Time comes from the virtual clock. This state is process-wide, so the
 * fixture resets it before and after a test.
 */
#include "support/TempFolder.h"

#include "D3DWindowRecording.h"

#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZD3D9DeviceHooks.h"
#include "engine/window/ZLight.h"
#include "engine/window/ZPixelShader.h"
#include "engine/window/ZWindowD3D9.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/TraceSink.h"
#include "platform/window/Display.h"
#include "platform/window/InputInjection.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform::D3D9;

namespace {

using namespace D3DWindowRecording;

// Turns the engine's release and restore hooks into "hook:" entries among the recorded device
// calls, so both can be compared as one sequence. The tests call it after the window is created,
// to keep creation out of the hooks.
void installRecordingHooks() {
    D3DWindowRecording::installRecordingHooks(ZD3D9DeviceHooks::instance());
}

class ZWindowD3D9Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests need a real platform window, so without window video the set-up stops here.
        ASSERT_TRUE(Platform::windowVideoAvailable());
        Seams9::reset();
        // A default-made object drops hooks left by an earlier test, which would otherwise be
        // called by this window.
        ZD3D9DeviceHooks::instance() = ZD3D9DeviceHooks{};
        Platform::setVirtualClock(true);
        Platform::setHeadlessDesktop(1920, 1080, 60);
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        gSystemCursorHidden = false;
        gEvents.clear();
        // The sink captures this fixture, so TearDown has to detach it before the traces vector is
        // destroyed.
        Platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }

    void TearDown() override {
        // The window goes first: its clean-up still writes traces and calls the hooks and the
        // device, which are reset below.
        owner.reset();
        Platform::setTraceSink(nullptr);
        ZD3D9DeviceHooks::instance() = ZD3D9DeviceHooks{};
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        Seams9::reset();
        Platform::setVirtualClock(false);
        gSystemCursorHidden = false;
    }

    // A window through the factory; created as asked, the result kept in `created`.
    ZWindowD3D9* open(bool windowed = true, bool aspectCorrection = false, int width = 1024,
                      int height = 768) {
        // The new window object is made before reset deletes the old one. Loops that open several
        // windows therefore drop theirs with owner.reset() first, so that the old destructor
        // cannot clear globals the new window has set.
        owner.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
        window = static_cast<ZWindowD3D9*>(owner.get());
        // Set before creation, because it decides the size of a full-screen back buffer: the
        // desktop's size with correction, the game's size without.
        window->setAspectCorrection(aspectCorrection);
        // The result is stored and not asserted, since some tests expect creation to fail.
        created = window->createGameWindow(width, height, 32, windowed, "Test window", 0, false);
        return window;
    }

    bool traced(const std::string& line) const {
        // Compares whole lines, so a changed number or word in a trace makes the test fail.
        return std::find(traces.begin(), traces.end(), line) != traces.end();
    }

    Device9* device() const { return window->getDevice(); }

    D3DVIEWPORT9 viewport() const {
        D3DVIEWPORT9 v;
        device()->GetViewport(&v);
        return v;
    }

    std::unique_ptr<ZWindow> owner;
    ZWindowD3D9* window = nullptr;
    bool created = false;
    std::vector<std::string> traces;
};

TEST_F(ZWindowD3D9Test, FactoryMakesTheWindowAndCreationLeavesAFrameOpen) {
    open();
    ASSERT_TRUE(created);
    EXPECT_EQ(gRendererType, ZSystem::kRendererD3D9);
    EXPECT_EQ(gCurrentWindow, window);
    EXPECT_EQ(gWindowD3D9, window);
    ASSERT_NE(device(), nullptr);
    // Drawing may start right after creation without a flip, because the first frame is already
    // open.
    EXPECT_TRUE(window->isInScene());
    EXPECT_FALSE(window->isDeviceLost());
    EXPECT_EQ(window->getGameWidth(), 1024);
    EXPECT_EQ(window->getActualHeight(), 768);
    EXPECT_EQ(window->getColorDepth(), 32);
    EXPECT_EQ(device()->presentParameters().BackBufferWidth, 1024u);
    EXPECT_EQ(device()->presentParameters().Windowed, 1);
    EXPECT_EQ(device()->presentationInterval(), D3DPRESENT_INTERVAL_ONE);
    EXPECT_TRUE(traced("D3D9: creating 1024x768 game window (windowed mode)"));
    EXPECT_TRUE(traced("D3D9: display adapter uses hardware vertex processing"));
    EXPECT_TRUE(traced("D3D9: A4R4G4B4 render targets are supported"));
    EXPECT_TRUE(traced("D3D9: game window successfully created, actual size is 1024x768"));

    // Default states.
    uint32_t value = 0;
    device()->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, D3DCULL_NONE);
    device()->GetRenderState(D3DRS_COLORVERTEX, &value);
    EXPECT_EQ(value, 1u);
    device()->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, D3DTOP_DISABLE);
    device()->GetTextureStageState(0, D3DTSS_ALPHAARG2, &value);
    EXPECT_EQ(value, D3DTA_CURRENT);

    // The platform window under the chosen class, with the title and this object behind it.
    const Platform::WindowHandle handle = window->getWindowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Platform::findWindow(ZSystem::getWindowClassName()), handle);
    EXPECT_EQ(Platform::getWindowText(handle), u"Test window");
    window->setTitle("Renamed");
    EXPECT_EQ(Platform::getWindowText(handle), u"Renamed");

    char name[8];
    // Eight bytes hold seven characters and the terminator, so a longer adapter name must be cut
    // and still terminated.
    window->getAdapterName(name, static_cast<int>(sizeof name));
    EXPECT_STREQ(name, "Softwar");
    int maxW = 0, maxH = 0;
    EXPECT_TRUE(window->getMaxTextureSize(&maxW, &maxH));
    EXPECT_EQ(maxW, 4096);
    // Measured once at creation, in KB; nothing was made since.
    EXPECT_EQ(window->getVideoMemory(), window->getAvailableTextureMemory());
    EXPECT_GT(window->getVideoMemory(), 0);

    // From here on the raw window pointer dangles. The checks below use the globals, the saved
    // handle and the fixture's traces instead.
    owner.reset();
    EXPECT_EQ(gCurrentWindow, nullptr);
    EXPECT_EQ(gWindowD3D9, nullptr);
    EXPECT_FALSE(Platform::isWindow(handle));
    EXPECT_TRUE(traced("D3D9: cleaned up"));
}

TEST_F(ZWindowD3D9Test, CapabilityChecksAndMinimumRequirements) {
    // Each setup changes the seams that creation will read, and a null trace means that no message
    // is checked. In the video memory case the back buffer and depth buffer take 1024 * 768 * 6 =
    // 4718592 bytes; with 2 MB on top, only those 2 MB remain, below the required 4. A value of 0
    // for texture size or memory counts as unknown and passes.
    struct Case {
        const char* name;
        void (*setup)(Seams9&);
        bool created;
        const char* trace;
    } cases[] = {
        {"small textures fail the default 512", [](Seams9& s) { s.caps.MaxTextureWidth = 256; }, false,
         "D3D9: minimum requirement of 512x512 textures not met, ERROR"},
        {"an unknown texture size passes",
         [](Seams9& s) {
             s.caps.MaxTextureWidth = 0;
             s.caps.MaxTextureHeight = 0;
         },
         true, nullptr},
        // What is left beside the back buffer (4 bytes a pixel) and the depth buffer (2 bytes): 2 MB.
        {"too little video memory",
         [](Seams9& s) { s.availableTextureMemory = 1024 * 768 * 6 + 2 * 1024 * 1024; }, false,
         "D3D9: minimum requirement of 4 MB of VRAM not met, ERROR"},
        {"unknown video memory passes", [](Seams9& s) { s.availableTextureMemory = 0; }, true, nullptr},
        {"hardware processing refused falls back to software",
         [](Seams9& s) { s.failHardwareProcessing = true; }, true,
         "D3D9: display adapter uses software vertex processing"},
        {"a named adapter gets software processing",
         [](Seams9& s) { s.adapterDescription = "Mobile Intel(R) 965 Express Chipset Family"; }, true,
         "D3D9: display adapter uses software vertex processing"},
        {"device creation failing twice", [](Seams9& s) { s.failCreateDevice = 2; }, false, nullptr},
        {"capabilities unavailable", [](Seams9& s) { s.failDeviceCaps = true; }, false, nullptr},
        {"no depth format",
         [](Seams9& s) {
             // With all the listed depth formats refused the search ends empty and creation must
             // fail. The trace names the back-buffer format in hexadecimal.
             for (uint32_t f :
                  {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4})
                 s.unsupported.insert({FormatUse::DepthStencil, f});
         },
         false,
         "D3D9: couldn't find suitable depth buffer format for backbuffer format "
         "0x16, ERROR"},
        {"first depth formats refused",
         [](Seams9& s) {
             // The 16-bit format is tried first; refusing it moves the choice on to the 15-bit
             // one, not to a failure.
             s.unsupported.insert({FormatUse::DepthStencil, D3DFMT_D16});
         },
         true, "D3D9: created 15 bits depth buffer"},
        {"adapter identifier missing", [](Seams9& s) { s.failAdapterIdentifier = true; }, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seams9::reset();
        // The seams have to be changed after the reset and before open, since creation reads them.
        c.setup(Seams9::instance());
        // Without this, a line traced by an earlier case could satisfy the check of this one.
        traces.clear();
        open();
        EXPECT_EQ(created, c.created);
        if (c.trace != nullptr) {
            EXPECT_TRUE(traced(c.trace)) << c.trace;
        }
        // The window object outlives a failed creation, so it can still be asked for its device
        // and handle, and both must be null.
        if (!c.created) {
            // Nothing is left behind: no device, no window, not the current window.
            EXPECT_EQ(device(), nullptr);
            EXPECT_EQ(window->getWindowHandle(), nullptr);
            EXPECT_EQ(gCurrentWindow, nullptr);
            EXPECT_EQ(Platform::findWindow(ZSystem::getWindowClassName()), nullptr);
        }
        owner.reset();
    }
    // The class stays registered from the last success; a new window registers it again.
    open();
    EXPECT_TRUE(created);
}

TEST_F(ZWindowD3D9Test, FullScreenStretchesTheGameOverTheDesktop) {
    open(false, true);
    ASSERT_TRUE(created);
    EXPECT_EQ(device()->presentParameters().BackBufferWidth, 1920u);
    EXPECT_EQ(device()->presentParameters().BackBufferHeight, 1080u);
    EXPECT_EQ(device()->presentParameters().Windowed, 0);
    EXPECT_EQ(window->getActualWidth(), 1920);
    // The scales are desktop over game size: 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625.
    EXPECT_FLOAT_EQ(window->getScaleX(), 1.875f);
    EXPECT_FLOAT_EQ(window->getScaleY(), 1.40625f);
    EXPECT_FALSE(window->isWidescreenCorrected());
    EXPECT_TRUE(traced("D3D9: switched to fullscreen mode, 1920x1080x32"));
    // The clip rectangle maps through the stretch onto the back buffer.
    window->setClipRect(true, 512, 384, 1024, 768);
    // The clip's corner 512, 384 becomes 512 * 1.875 = 960 and 384 * 1.40625 = 540, and its size
    // scales the same way.
    const D3DVIEWPORT9 clip = viewport();
    EXPECT_EQ(clip.X, 960u);
    EXPECT_EQ(clip.Y, 540u);
    EXPECT_EQ(clip.Width, 960u);
    EXPECT_EQ(clip.Height, 540u);
    // The flip removes it again, and keeps the pointer on the stretched picture.
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->viewState().clipActive());
    EXPECT_EQ(viewport().Width, 1920u);
    Platform::Rect clipped;
    ASSERT_TRUE(Platform::getClipCursor(clipped));
    EXPECT_EQ(clipped.right, 1919);
    EXPECT_EQ(clipped.bottom, 1079);
    // The last client pixel must stay inside the game: 1919 / 1.875 = 1023.5 and 1079 / 1.40625 =
    // 767.3, both cut to whole numbers.
    EXPECT_EQ(ZInput::clientToGameX(1919), 1023);
    EXPECT_EQ(ZInput::clientToGameY(1079), 767);
}

TEST_F(ZWindowD3D9Test, FullScreenWithoutCorrectionRunsAtTheGameSize) {
    open(false, false);
    ASSERT_TRUE(created);
    EXPECT_EQ(device()->presentParameters().BackBufferWidth, 1024u);
    // Here the desktop itself is switched to the game's size, so destroying the window has to
    // restore the mode.
    EXPECT_EQ(Platform::currentDisplayMode().width, 1024);
    EXPECT_TRUE(traced("D3D9: actual game window: 1024 x 768"));
    owner.reset();
    EXPECT_EQ(Platform::currentDisplayMode().width,
              1920); // the desktop comes back
}

TEST_F(ZWindowD3D9Test, LostDeviceIsResetInProtocolOrderAtTheFlip) {
    open();
    ASSERT_TRUE(created);
    // Hooks and recorder start after creation, so the recorded calls belong to the flips alone.
    installRecordingHooks();
    recorder().setEnabled(true);
    // The loss lasts through one flip: the first still finds the device lost, and the second may
    // reset it.
    device()->simulateDeviceLoss(1);

    // Still lost: nothing presented, no frame opened.
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isDeviceLost());
    EXPECT_FALSE(window->isInScene());
    EXPECT_EQ(recorder().count("Present"), 0);
    EXPECT_EQ(recorder().count("BeginScene"), 0);

    recorder().clear();
    window->flipBackBuffer(false);
    // The order is the contract. Direct3D 9 refuses a Reset while default-pool resources exist, so
    // the releases come before it and the restores after it. The clear and present pair runs
    // twice, once for each buffer, so that no old content shows. The last three calls are the
    // ordinary end of a flip.
    const std::vector<std::string> expected = {
        "hook:closeOpenRenderTarget", "hook:resetBatchFrames", "TestCooperativeLevel",
        // released: surfaces, batches, shaders
        "hook:releaseDeviceObjects", "hook:releaseBatchBuffers", "Reset",
        // both buffers cleared
        "BeginScene", "Clear", "EndScene", "Present", "BeginScene", "Clear", "EndScene", "Present",
        // re-created and re-attached
        "hook:restoreRenderTargets", "hook:restoreBatchBuffers", "hook:attachDevice", "hook:setBatchDevice",
        // the frame itself, then the next one
        "Present", "TestCooperativeLevel", "BeginScene"};
    EXPECT_EQ(protocolCalls(), expected);
    EXPECT_TRUE(traced("D3D9: device lost, resetting"));
    for (const RecordedCall& call : recorder().calls()) {
        if (call.name == "Clear") {
            EXPECT_EQ(call.args.at(2), 0xFF000000u) << "the recovery clears to opaque black";
        }
    }
    EXPECT_FALSE(window->isDeviceLost());
    EXPECT_TRUE(window->isInScene());
}

TEST_F(ZWindowD3D9Test, FailingResetAtTheFlipIsTriedAgainAtTheNextFlip) {
    open();
    ASSERT_TRUE(created);
    // The device reports that it can be reset, but the first Reset fails, so this flip has to end
    // without opening a frame.
    Seams9::instance().cooperativeLevels = {D3DERR_DEVICENOTRESET};
    Seams9::instance().failResets = 1;
    window->flipBackBuffer(false);
    EXPECT_TRUE(traced("D3D9: Reset returned 0x88760868 for flipBackBuffer, ERROR"));
    EXPECT_FALSE(window->isInScene());
    recorder().setEnabled(true);
    window->flipBackBuffer(false);
    // One further Reset is enough: the failure left the window marked for recovery, and the next
    // flip picks it up.
    EXPECT_EQ(recorder().count("Reset"), 1);
    EXPECT_TRUE(window->isInScene());
}

TEST_F(ZWindowD3D9Test, ModeSwitchGivesUpOnAResetThatKeepsFailing) {
    open();
    ASSERT_TRUE(created);
    // 1 << 30 is over a billion failures, far more than the switch may try, so the loop can end
    // only through its own limit of kMaxResetAttempts.
    Seams9::instance().failResets = 1 << 30;
    recorder().setEnabled(true);
    EXPECT_FALSE(window->toggleFullScreen(true));
    EXPECT_EQ(recorder().count("Reset"), ZWindowD3D9::kMaxResetAttempts);
    EXPECT_TRUE(traced("D3D9: Reset kept failing in toggleFullScreen, ERROR"));
    EXPECT_TRUE(window->isDeviceLost());

    // Once the device accepts resets again the next flip brings it back.
    Seams9::instance().failResets = 0;
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->isDeviceLost());
    EXPECT_TRUE(window->isInScene());
    // The requested mode survives the failed switch: the later recovery comes up in full screen,
    // not windowed.
    EXPECT_EQ(device()->presentParameters().Windowed, 0);
}

TEST_F(ZWindowD3D9Test, ModeSwitchWaitsForTheDeviceAndTogglesBothWays) {
    open(true, true);
    ASSERT_TRUE(created);
    installRecordingHooks();
    // A position to follow through both switches. It must still read 100, 200 at the end, although
    // the scale changes in between.
    ZInput::setMousePosition(100, 200);
    // Two lost answers make the switch poll the device before it resets, unlike the flip, which
    // gives up until the next one.
    Seams9::instance().cooperativeLevels = {D3DERR_DEVICELOST, D3DERR_DEVICELOST};
    recorder().setEnabled(true);
    ASSERT_TRUE(window->toggleFullScreen(true));
    EXPECT_TRUE(traced("D3D9: waiting for device in toggleFullScreen, "
                       "TestCooperativeLevel returned 0x88760868"));
    EXPECT_TRUE(traced("D3D9: toggling display mode to fullscreen, depth 32"));
    EXPECT_TRUE(traced("D3D9: toggled to fullscreen mode, 1920x1080"));
    EXPECT_EQ(recorder().count("Reset"), 1);
    // Released before the reset: shaders, batches, surfaces.
    const std::vector<std::string> calls = protocolCalls();
    const auto batches = std::find(calls.begin(), calls.end(), "hook:releaseBatchBuffers");
    const auto surfaces = std::find(calls.begin(), calls.end(), "hook:releaseDeviceObjects");
    const auto reset = std::find(calls.begin(), calls.end(), "Reset");
    // The switch releases the batches before the surfaces, the reverse of the recovery at a flip,
    // but both still precede Reset. A release that was not recorded would give calls.end() and
    // fail the comparison.
    EXPECT_TRUE(batches < surfaces && surfaces < reset);
    EXPECT_EQ(device()->presentParameters().BackBufferWidth, 1920u);
    // Full screen uses a popup window without the caption and frame of the windowed style.
    EXPECT_EQ(Platform::getWindowStyle(window->getWindowHandle()) & Platform::kWsPopup, Platform::kWsPopup);
    EXPECT_TRUE(window->isInScene());

    recorder().clear();
    EXPECT_TRUE(window->toggleFullScreen(true)); // already there: nothing happens
    EXPECT_EQ(recorder().count("Reset"), 0);

    ASSERT_TRUE(window->toggleFullScreen(false));
    EXPECT_EQ(device()->presentParameters().BackBufferWidth, 1024u);
    EXPECT_EQ(window->getActualWidth(), 1024);
    EXPECT_FLOAT_EQ(window->getScaleX(), 1.0f);
    EXPECT_EQ(ZInput::getMouseX(), 100);
    EXPECT_EQ(ZInput::getMouseY(), 200);
}

TEST_F(ZWindowD3D9Test, SuspendedFullScreenComesBackAtTheNextFlip) {
    open(true);
    ASSERT_TRUE(created);
    recorder().setEnabled(true);
    window->suspendFullScreen(); // windowed: nothing
    window->flipBackBuffer(false);
    EXPECT_EQ(recorder().count("Reset"), 0);
    EXPECT_EQ(device()->presentParameters().Windowed, 1);

    ASSERT_TRUE(window->toggleFullScreen(true));
    // Suspending goes to windowed mode at once and leaves a request behind, which the next flip
    // answers by returning to full screen. In windowed mode, as above, it leaves no request.
    window->suspendFullScreen();
    EXPECT_EQ(device()->presentParameters().Windowed, 1);
    window->flipBackBuffer(false);
    EXPECT_EQ(device()->presentParameters().Windowed, 0);
}

TEST_F(ZWindowD3D9Test, FrameRateSignDecidesTheResetAndTheInterval) {
    open();
    ASSERT_TRUE(created);
    recorder().setEnabled(true);
    // A positive rate keeps the presentation interval of one, so changing it needs no Reset. A
    // negative rate asks for immediate presentation; the interval is fixed by the present
    // parameters, so a change of sign has to reset the device.
    window->setMaxFrameRate(30);
    EXPECT_EQ(recorder().count("Reset"), 0);
    window->setMaxFrameRate(-1);
    EXPECT_EQ(recorder().count("Reset"), 1);
    EXPECT_EQ(device()->presentationInterval(), D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_TRUE(window->isInScene());
    EXPECT_FALSE(window->isDeviceLost());
    window->setMaxFrameRate(60);
    EXPECT_EQ(recorder().count("Reset"), 2);
    EXPECT_EQ(device()->presentationInterval(), D3DPRESENT_INTERVAL_ONE);

    // Paced at 60 frames per second on the virtual clock.
    window->flipBackBuffer(false);
    const int start = ZSystem::getMilliseconds();
    for (int i = 0; i < 6; ++i)
        window->flipBackBuffer(false);
    // The period is 16.67 ms but the clock counts whole milliseconds, so the fraction is carried
    // on: 16 leaves 0.67, and 0.67 + 16.67 = 17.33 gives 17. The six frames take 99 ms of the 100
    // they are due.
    EXPECT_EQ(ZSystem::getMilliseconds() - start, 16 + 17 + 16 + 17 + 17 + 16);
    EXPECT_NEAR(window->getAverageFrameTime(), (16 + 17 + 16 + 17 + 17 + 16) / 7.0, 1e-9);

    // A reset forgets the measured frames but not the limiter's carried remainder (about one
    // millisecond after those six): the first limited frame after it is held 17 ms, not 16.
    window->resetFrameTiming();
    // With no frame measured the average falls back to 1000 / 60 ms.
    EXPECT_DOUBLE_EQ(window->getAverageFrameTime(), 16.666666666666668);
    window->flipBackBuffer(false); // neither limited nor measured
    const int afterReset = ZSystem::getMilliseconds();
    window->flipBackBuffer(false);
    EXPECT_EQ(ZSystem::getMilliseconds() - afterReset, 17);
}

// The flip's limiter through late frames: one frame of 50 ms leaves its whole lateness in the
// carry and the frames after it are shortened; in a long run of slow frames the debt stops
// growing once the limiter holds nothing, and frames are held again right after the run.
TEST_F(ZWindowD3D9Test, LimiterMakesUpALateFrameAndStopsTheDebtOfASlowRun) {
    open();
    ASSERT_TRUE(created);
    window->setMaxFrameRate(60);
    window->flipBackBuffer(false); // neither limited nor measured
    int last = ZSystem::getMilliseconds();
    // The time from the previous flip to the end of one whose drawing took drawMs.
    auto flipAfter = [this, &last](int drawMs) {
        // The virtual clock moves only when told to or when the limiter waits, so a flip after 0
        // ms of drawing shows exactly how long it was held.
        Platform::advanceVirtualClockMs(drawMs);
        window->flipBackBuffer(false);
        const int time = ZSystem::getMilliseconds() - last;
        last += time;
        return time;
    };
    const float period = 1000.0f / 60.0f;
    EXPECT_EQ(flipAfter(0), 16);
    EXPECT_EQ(flipAfter(50), 50);
    // Written in the order the limiter adds, because the floats are compared exactly: 16.67 - 16
    // leaves 0.67, and adding 16.67 - 50 gives about -32.67.
    EXPECT_EQ(window->frameTimer().carry(), 0.0f + period - 16.0f + period - 50.0f);
    std::vector<int> times;
    for (int i = 0; i < 5; ++i)
        times.push_back(flipAfter(0));
    // The shortened frames pay the lateness back: 16 + 50 + 0 + 0 + 15 + 16 + 17 = 114 ms for
    // seven frames, against 116.7 ms at an even 60 per second.
    EXPECT_EQ(times, (std::vector<int>{0, 0, 15, 16, 17}));

    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(flipAfter(30), 30);
    // Each 30 ms frame is about 13.3 ms late, so 40 of them would add up to some 533 ms of debt if
    // it grew without a limit. Two periods are about 33.3 ms.
    EXPECT_GT(window->frameTimer().carry(), -2 * period); // two slow frames' worth at most
    times.clear();
    for (int i = 0; i < 6; ++i)
        times.push_back(flipAfter(0));
    // After the slow run only two frames are shortened, to 0 and 6 ms, before the normal pace
    // returns. An unlimited debt would let about 32 frames through without any wait.
    EXPECT_EQ(times, (std::vector<int>{0, 6, 16, 17, 17, 16}));
}

TEST_F(ZWindowD3D9Test, ClearedAndFadedFrameReadsBackExactly) {
    open();
    ASSERT_TRUE(created);
    // The extra 0.001 keeps the conversion to bytes away from a rounding edge: 200 / 255 + 0.001
    // scales to 200.255, which gives 200 even if the fraction is cut.
    window->setClearColor(200 / 255.0f + 0.001f, 100 / 255.0f + 0.001f, 50 / 255.0f + 0.001f, 1.0f);
    // Nothing is drawn after this, so the image read back holds the clear colour alone.
    window->setWorldView(0, 0, 0, 1, true);
    ZImage image;
    ASSERT_TRUE(window->getBackBufferAsImage(1024, 768, image));
    ASSERT_EQ(image.getWidth(), 1024);
    EXPECT_FALSE(image.hasAlpha());
    const uint32_t cleared = ZImage::pack(200, 100, 50, 255);
    // Samples the two ends of the first row, the two ends of the last row, and the pixel at 77,
    // 300. Together they catch a wrong row length or a missing edge.
    for (int i : {0, 1023, 1024 * 767, 1024 * 768 - 1, 1024 * 300 + 77})
        EXPECT_EQ(image.getPixels()[i], cleared) << i;

    // Half faded: black drawn over it with alpha 127, each product rounded the device's way.
    window->setFadeLevel(0.5f);
    window->flipBackBuffer(false);
    // Alpha 127 keeps 128 parts of the picture. For 200 that is (25600 + 255) >> 8 = 100, and
    // likewise 100 gives 50 and 50 gives 25.
    auto fade = [](unsigned c) { return (c * 128 + 255) >> 8; };
    const uint32_t faded = ZImage::pack(fade(200), fade(100), fade(50), 255);
    ASSERT_TRUE(window->getBackBufferAsImage(1024, 768, image));
    for (int i : {0, 1023, 1024 * 767, 1024 * 768 - 1, 1024 * 300 + 77})
        EXPECT_EQ(image.getPixels()[i], faded) << i;

    // Saved and read again: the same pixels.
    const testsupport::TempFolder folder;
    const std::string path = folder.file("frame.bmp");
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), ZImage::kBmp, 0, 0));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    ZImage saved;
    ASSERT_TRUE(saved.decode(ZImage::kBmp, bytes.data(), bytes.size()));
    ASSERT_EQ(saved.getWidth(), 1024);
    ASSERT_EQ(saved.getHeight(), 768);
    EXPECT_EQ(saved.getPixels()[1024 * 300 + 77], faded);

    // A file that cannot be written is a failure.
    EXPECT_FALSE(window->saveBackBuffer(folder.file("missing/frame.bmp").c_str(), ZImage::kBmp, 0, 0));
}

TEST_F(ZWindowD3D9Test, SavedFrameHasTheGameSizeWhenStretched) {
    open(false, true);
    ASSERT_TRUE(created);
    const testsupport::TempFolder folder;
    const std::string path = folder.file("stretched.bmp");
    // The back buffer is 1920 x 1080 here, so saving has to scale the frame back to 1024 x 768.
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), ZImage::kBmp, 0, 0));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    ZImage saved;
    ASSERT_TRUE(saved.decode(ZImage::kBmp, bytes.data(), bytes.size()));
    EXPECT_EQ(saved.getWidth(), 1024);
    EXPECT_EQ(saved.getHeight(), 768);
}

TEST_F(ZWindowD3D9Test, InactiveWaitEndsWhenTheWindowIsClosedOrQuitIsRequested) {
    struct Case {
        const char* name;
        bool close; // else a quit request
    } cases[] = {{"closed", true}, {"quit", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ASSERT_TRUE(created);
        const Platform::WindowHandle handle = window->getWindowHandle();
        Platform::injectFocus(handle, false);
        // The window learns of the lost focus only when the message is processed; without this the
        // flip would still take it for active.
        window->processEvents();
        ASSERT_NE(Platform::getForegroundWindow(), handle);
        // Deactivated in windowed mode: the first waiting flip does not block.
        window->flipBackBuffer(true);
        EXPECT_FALSE(window->isQuitRequested());
        // The next one blocks until the message arrives.
        std::thread poster([&] {
            // A real sleep, not the virtual clock, so that the flip is normally already blocked
            // when the message is posted.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (c.close)
                Platform::postMessage(handle, Platform::kWmClose, 0, 0);
            else
                Platform::postQuitMessage(0);
        });
        window->flipBackBuffer(true);
        // Joined before the case ends, because the thread uses the handle and the case by
        // reference, and destroying a thread that is still joinable ends the program.
        poster.join();
        EXPECT_TRUE(window->isQuitRequested());
        EXPECT_TRUE(Platform::isWindow(handle)); // closing leaves the window alive
        owner.reset();
        // Removes messages left over from this case, so that the next window does not start with a
        // quit request.
        Platform::clearMessageQueue();
    }
}

TEST_F(ZWindowD3D9Test, WindowProcedureDeliversEventsAndKeepsItsOwnHandling) {
    open();
    ASSERT_TRUE(created);
    window->setEventCallback(&recordEvent);
    const Platform::WindowHandle handle = window->getWindowHandle();
    Platform::injectDoubleClick(handle, Platform::MouseButton::Left);
    Platform::injectKey(handle, Platform::kVkMenu, true);
    Platform::injectKey(handle, Platform::kVkReturn, true);
    Platform::injectKey(handle, Platform::kVkReturn, false);
    Platform::injectKey(handle, Platform::kVkMenu, false);
    window->processEvents();
    // Keeps the button, key and Alt+Enter kinds; other kinds that arrive along the way do not take
    // part in the comparison.
    std::vector<int> kinds;
    for (const ZEvent& e : gEvents)
        if (e.kind == 2 || e.kind == 3 || e.kind == 6 || e.kind == 8 || e.kind == 200)
            kinds.push_back(e.kind);
    // Press, release, then the second press as press + double click; Alt, then Alt+Enter.
    const std::vector<int> expected = {3, 2, 3, 8, 2, 6, 200};
    // Return pressed while Alt is down arrives as 200 in place of a second 6.
    EXPECT_EQ(kinds, expected);

    // Screen saver and monitor power-saving are refused; other commands pass.
    EXPECT_EQ(Platform::sendMessage(handle, Platform::kWmSysCommand, Platform::kScScreenSave, 0), 0);
    EXPECT_EQ(Platform::sendMessage(handle, Platform::kWmSysCommand, Platform::kScMonitorPower, 0), 0);
    Platform::sendMessage(handle, Platform::kWmSysCommand, Platform::kScMinimize, 0);
    EXPECT_TRUE(Platform::isIconic(handle));

    // Closing asks to quit and leaves the window alive.
    Platform::sendMessage(handle, Platform::kWmClose, 0, 0);
    EXPECT_TRUE(window->isQuitRequested());
    EXPECT_TRUE(Platform::isWindow(handle));
}

TEST_F(ZWindowD3D9Test, RefusedEventEndsTheMessageAndFilterSkipsTheEvent) {
    open();
    ASSERT_TRUE(created);
    const Platform::WindowHandle handle = window->getWindowHandle();
    // A refused move ends the message before the window's own handling (which would take the system pointer
    // off the frame).
    Platform::sendMessage(handle, Platform::kWmNcMouseMove, 0, 0);
    // The flag has to be set first, or the check after the refused move would prove nothing.
    ASSERT_TRUE(window->isSystemPointerOverFrame());
    window->setEventCallback([](const ZEvent*) { return false; });
    // The callback's false stops the whole message. The flag staying set shows that the window's
    // own handling did not run, and the accepted move below then clears it.
    EXPECT_EQ(Platform::sendMessage(handle, Platform::kWmMouseMove, 0, 0), 0);
    EXPECT_TRUE(window->isSystemPointerOverFrame());
    window->setEventCallback(&recordEvent);
    Platform::sendMessage(handle, Platform::kWmMouseMove, 0, 0);
    EXPECT_FALSE(window->isSystemPointerOverFrame());
    gEvents.clear();
    // A filter's false is milder than the callback's: it keeps the event from being delivered,
    // while the window's own handling, such as the quit request on close, goes on.
    window->setMessageFilter([](Platform::WindowHandle, unsigned, uintptr_t, intptr_t) { return false; });
    Platform::sendMessage(handle, Platform::kWmLButtonDown, 0, 0);
    EXPECT_TRUE(gEvents.empty());
    Platform::sendMessage(handle, Platform::kWmClose, 0,
                          0); // the window's own handling still runs
    EXPECT_TRUE(window->isQuitRequested());
}

TEST_F(ZWindowD3D9Test, TouchModeReleasesAtAFlipAfterTheDelay) {
    open();
    ASSERT_TRUE(created);
    window->setEventCallback(&recordEvent);
    window->setTouchMode(true);
    EXPECT_TRUE(window->isTouchMode());
    const Platform::WindowHandle handle = window->getWindowHandle();
    window->flipBackBuffer(false);
    Platform::sendMessage(handle, Platform::kWmLButtonDown, 1, 0);
    Platform::sendMessage(handle, Platform::kWmLButtonUp, 0, 0);
    Platform::sendMessage(handle, Platform::kWmRButtonDown, 2, 0); // not for touch screens
    std::vector<int> kinds;
    for (const ZEvent& e : gEvents)
        kinds.push_back(e.kind);
    // The left press gives 100, 3, 1 and the release a single 100, with its button release still
    // pending. The right button adds nothing.
    EXPECT_EQ(kinds, (std::vector<int>{100, 3, 1, 100}));
    gEvents.clear();
    window->flipBackBuffer(false); // less than 20 ms later: still pending
    EXPECT_TRUE(gEvents.empty());
    // 25 ms exceed the 20 ms delay. The release needs no new message, because the flip passes the
    // elapsed time on to the touch translation.
    Platform::advanceVirtualClockMs(25);
    window->flipBackBuffer(false);
    kinds.clear();
    for (const ZEvent& e : gEvents)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<int>{2, 1}));
    window->setTouchMode(false);
}

TEST_F(ZWindowD3D9Test, SystemPointerShowsOverTheFrameOnly) {
    open();
    ASSERT_TRUE(created);
    const Platform::WindowHandle handle = window->getWindowHandle();
    // The game's own pointer is in use and the system one hidden, so moving over the frame has to
    // bring the system pointer back for a while.
    ZInput::hidePointer();
    ASSERT_LT(Platform::cursorDisplayCount(), 0);
    // A move outside the client area swaps the two pointers, and the next move inside swaps them
    // back. They must not both show at once.
    Platform::sendMessage(handle, Platform::kWmNcMouseMove, 0, 0);
    EXPECT_GE(Platform::cursorDisplayCount(), 0);
    EXPECT_TRUE(window->isSystemPointerOverFrame());
    EXPECT_FALSE(window->isOwnPointerVisible());
    Platform::sendMessage(handle, Platform::kWmMouseMove, 0, 0);
    EXPECT_LT(Platform::cursorDisplayCount(), 0);
    EXPECT_TRUE(window->isOwnPointerVisible());
    // The pointer choice belongs to ZInput and not to this window, so it is put back for later
    // tests.
    ZInput::showPointer();
}

TEST_F(ZWindowD3D9Test, PixelShadersFollowTheDeviceThroughAReset) {
    open();
    ASSERT_TRUE(created);
    ZPixelShader shader({0xFFFF0200u, 0x0000FFFFu});
    ZPixelShader empty({});
    // Recording starts after both shaders exist, so the one creation counted below comes from the
    // reset.
    recorder().setEnabled(true);
    // The change to a negative rate serves here to force a device reset.
    window->setMaxFrameRate(-1);
    EXPECT_EQ(recorder().count("CreatePixelShader"),
              1); // only the shader with tokens
    EXPECT_NE(shader.deviceShader(), nullptr);
    EXPECT_EQ(empty.deviceShader(), nullptr);
    window->setPixelShader(&shader);
    window->setPixelShader(nullptr);
    EXPECT_EQ(recorder().count("SetPixelShader"),
              3); // default states, the shader, none
}

TEST_F(ZWindowD3D9Test, ThreeDStatesLightsAndTransforms) {
    open();
    ASSERT_TRUE(created);
    uint32_t value = 0;
    // An unknown mode such as 7 must behave like 0 and switch culling off.
    struct Cull {
        int mode;
        uint32_t expected;
    } culls[] = {{1, D3DCULL_CW}, {2, D3DCULL_CCW}, {0, D3DCULL_NONE}, {7, D3DCULL_NONE}};
    for (const Cull& c : culls) {
        window->set3DStates(false, true, c.mode);
        device()->GetRenderState(D3DRS_CULLMODE, &value);
        EXPECT_EQ(value, c.expected) << c.mode;
    }
    device()->GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, D3DZB_TRUE);

    ZLight light;
    light.type = 1;
    light.direction[2] = 1.0f;
    window->setLight(3, &light);
    int32_t enabled = 0;
    device()->GetLightEnable(3, &enabled);
    EXPECT_NE(enabled, 0);
    D3DLIGHT9 stored;
    device()->GetLight(3, &stored);
    EXPECT_EQ(stored.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(stored.Direction.z, -1.0f); // the record's direction negated
    window->setLight(3, nullptr);
    device()->GetLightEnable(3, &enabled);
    EXPECT_EQ(enabled, 0);
    recorder().setEnabled(true);
    // Valid light indices are 0 to 7. Both this call and the unknown transform kind have to return
    // before reaching the device, so nothing is recorded.
    window->setLight(8, &light); // beyond the eight lights: nothing
    ZMatrix identity;
    identity.setIdentity();
    window->setTransform(3, identity); // no such kind: nothing
    EXPECT_TRUE(recorder().calls().empty());

    EXPECT_EQ(window->setTransform(0, identity), D3D_OK);
    D3DMATRIX projection;
    device()->GetTransform(D3DTS_PROJECTION, &projection);
    // Direct3D 9 puts pixel centres on whole coordinates, so the projection carries a shift. With
    // an identity matrix that shift stands alone in the translation row.
    EXPECT_FLOAT_EQ(projection.m[12], -0.5f); // half a pixel left and up
    EXPECT_FLOAT_EQ(projection.m[13], 0.5f);

    window->setAmbientLight(1.0f, 0.5f, 0.0f, 1.0f);
    device()->GetRenderState(D3DRS_AMBIENT, &value);
    // Packed as alpha, red, green, blue; 0.5 * 255 = 127.5 is cut to 127, which is 7F.
    EXPECT_EQ(value, 0xFFFF7F00u);
    window->end3D();
    // Leaving 3D has to switch these states off again, or later 2D drawing would be lit and
    // depth-tested.
    for (uint32_t state : {D3DRS_ZENABLE, D3DRS_ZWRITEENABLE, D3DRS_LIGHTING, D3DRS_AMBIENT}) {
        device()->GetRenderState(state, &value);
        EXPECT_EQ(value, 0u) << state;
    }
}

TEST_F(ZWindowD3D9Test, WindowFitsWhenItsFrameFitsTheScreen) {
    owner.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
    // The desktop is exactly the game's size, so a window with a caption and borders around that
    // game is too large. The question is asked before any game window is created.
    Platform::setHeadlessDesktop(1024, 768, 60);
    EXPECT_FALSE(owner->canFitWindow(1024, 768)); // the caption does not fit
    EXPECT_TRUE(owner->canFitWindow(800, 600));
    EXPECT_EQ(owner->getDesktopWidth(), 1024);
    Platform::setHeadlessDesktop(1920, 1080, 60);
}

TEST_F(ZWindowD3D9Test, ResizableWindowResizesItsBackBuffer) {
    // Built by hand because open passes false for the last argument, which makes the window
    // resizable here.
    owner.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
    window = static_cast<ZWindowD3D9*>(owner.get());
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "Resizable", 0, true));
    const Platform::WindowHandle handle = window->getWindowHandle();
    // The size message packs the client width and height into one value. The game size and the
    // back buffer both follow it, and a frame is open again afterwards.
    Platform::sendMessage(handle, Platform::kWmSize, 0, Platform::makeLParam(1200, 700));
    EXPECT_EQ(window->getGameWidth(), 1200);
    EXPECT_EQ(window->getActualHeight(), 700);
    EXPECT_EQ(device()->presentParameters().BackBufferWidth, 1200u);
    EXPECT_TRUE(window->isInScene());
    Platform::sendMessage(handle, Platform::kWmSize, 0, Platform::makeLParam(10, 700));
    // A width of 10 is refused and the earlier 1200 stays.
    EXPECT_EQ(window->getGameWidth(), 1200);
    Platform::MinMaxInfo info;
    // The procedure answers by filling the structure whose address travels in the message
    // parameter.
    Platform::sendMessage(handle, Platform::kWmGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackSize.x, 930);
    EXPECT_EQ(info.minTrackSize.y, 250);
}

} // namespace

// In full screen the pointer is held to the stretched picture and mapped through its scale
// while the system pointer shows, or while the picture is shorter than the game; with the
// system pointer hidden on a picture at least as tall as the game, it is held to the game's own
// size at scale 1 (the game's drawn pointer is stretched with the picture and still reaches
// every corner of it). Created in full screen or switched to it, and at every flip.
TEST_F(ZWindowD3D9Test, FullScreenPointerClipFollowsTheShownPointer) {
    // The clip edge is one below the held size, such as 1279 for 1280. On 1280 x 1024 the middle
    // 640 reads 640 * 1024 / 1280 = 512 with the system pointer, but stays 640 at scale 1 with the
    // own one. On 1024 x 600 the picture is shorter than the game, so even the own pointer is
    // scaled: 300 * 768 / 600 = 384.
    struct Case {
        const char* name;
        int desktopWidth, desktopHeight;
        bool ownPointer;
        bool switched; // created windowed, then switched to full screen
        int clipRight, clipBottom;
        // The middle of the screen and its far corner, in game pixels.
        int middleX, middleY, cornerX, cornerY;
    };
    const Case cases[] = {
        {"1280x1024, system pointer", 1280, 1024, false, false, 1279, 1023, 512, 384, 1023, 767},
        {"1280x1024, own pointer", 1280, 1024, true, false, 1023, 767, 640, 512, 1023, 767},
        {"1280x1024, own pointer, switched", 1280, 1024, true, true, 1023, 767, 640, 512, 1023, 767},
        {"1920x1080, own pointer", 1920, 1080, true, false, 1023, 767, 960, 540, 1023, 767},
        {"1920x1080, system pointer, switched", 1920, 1080, false, true, 1919, 1079, 512, 384, 1023, 767},
        {"1024x600, own pointer: shorter than the game", 1024, 600, true, false, 1023, 599, 512, 384, 1023,
         767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::setHeadlessDesktop(c.desktopWidth, c.desktopHeight, 60);
        // Hidden before the window is opened, because creation already chooses the clip from the
        // pointer in use.
        if (c.ownPointer)
            ZInput::hidePointer();
        // The first argument asks for windowed mode, so a switched case starts windowed and the
        // others start in full screen.
        open(c.switched, true);
        ASSERT_TRUE(created);
        const Platform::WindowHandle handle = window->getWindowHandle();
        const auto expectPointer = [&](const char* when) {
            SCOPED_TRACE(when);
            Platform::Rect clip;
            ASSERT_TRUE(Platform::getClipCursor(clip));
            EXPECT_EQ(clip.left, 0);
            EXPECT_EQ(clip.top, 0);
            EXPECT_EQ(clip.right, c.clipRight);
            EXPECT_EQ(clip.bottom, c.clipBottom);
            const struct {
                int clientX, clientY, gameX, gameY;
            } points[] = {
                {c.desktopWidth / 2, c.desktopHeight / 2, c.middleX, c.middleY},
                {c.desktopWidth - 1, c.desktopHeight - 1, c.cornerX, c.cornerY},
                {0, 0, 0, 0},
            };
            for (const auto& p : points) {
                Platform::Point screen{p.clientX, p.clientY};
                ASSERT_TRUE(Platform::clientToScreen(handle, screen));
                Platform::setCursorPos(screen.x, screen.y);
                // The platform holds the pointer inside the clip: the far corner stops at its
                // edge, a pixel short of the game's last column and row.
                Platform::Point held;
                ASSERT_TRUE(Platform::getCursorPos(held));
                EXPECT_LT(held.x, c.clipRight + 1);
                EXPECT_LT(held.y, c.clipBottom + 1);
                // One pixel of tolerance covers the clip edge, which the pointer cannot reach: an
                // edge at 1023 holds it at 1022 at scale 1.
                EXPECT_NEAR(ZInput::getMouseX(), p.gameX, 1) << p.clientX;
                EXPECT_NEAR(ZInput::getMouseY(), p.gameY, 1) << p.clientY;
            }
        };
        if (c.switched) {
            ASSERT_TRUE(window->toggleFullScreen(true));
        } else {
            // Checked before any flip, so creation itself must have set the clip; a switched case
            // is checked after its flip.
            expectPointer("created");
        }
        Platform::advanceVirtualClockMs(25);
        window->flipBackBuffer(false);
        expectPointer("flipped");
        // Undoes the hiding before the next case, which may expect the system pointer.
        ZInput::showPointer();
        gSystemCursorHidden = false;
        owner.reset();
    }
}
