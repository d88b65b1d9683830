// The OpenGL window on a real OpenGL context: creation and what it learns of the driver, the
// failure paths (faults injected into the WGL layer), display modes with the 4:3 picture, the
// view and clip, frames, the picture read back and saved, and the window procedure.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZPixelShader.h"
#include "engine/window/ZWindowGL.h"
#include "platform/gl/Gl.h"
#include "platform/gl/GlSeams.h"
#include "platform/system/Clock.h"
#include "platform/window/Display.h"
#include "platform/window/InputInjection.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"
#include "support/GLTestWindow.h"
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

namespace {

using Platform::GL::Seams::Call;
using testsupport::GLTestWindow;
using testsupport::TraceCapture;

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Skips when no OpenGL context can be made here at all.
#define RAVEN_REQUIRE_GL_HERE()                                                                              \
    do {                                                                                                     \
        std::string why;                                                                                     \
        if (!testsupport::openGLAvailable(why))                                                              \
            GTEST_SKIP() << "no OpenGL here: " << why;                                                       \
    } while (false)

class ZWindowGLTest : public ::testing::Test {
protected:
    void TearDown() override {
        Platform::setVirtualClock(false);
        Platform::GL::Seams::reset();
        Platform::resetHeadlessDesktop();
        Platform::clearMessageQueue();
    }
};

TEST_F(ZWindowGLTest, CreationLearnsTheDriverAndTracesWhatItFound) {
    RAVEN_REQUIRE_GL_HERE();
    TraceCapture traces;
    GLTestWindow w(200, 150);
    RAVEN_REQUIRE_GL(w);
    for (const char* line : {"OpenGL: creating 200x150 game window (windowed mode)",
                             "OpenGL: game window successfully created, actual size is 200x150",
                             "OpenGL: system supports version ", "OpenGL: display adapter is '",
                             "OpenGL: display adapter supports ", "OpenGL: non-square textures are supported",
                             "OpenGL: multitexturing is supported", "OpenGL: clamp to edge is supported",
                             "OpenGL: render targets are supported", "OpenGL: VBOs are supported",
                             "OpenGL: wait for vertical blank is supported"})
        EXPECT_TRUE(traces.contains(line)) << line;
    char adapter[256] = {};
    w->getAdapterName(adapter, sizeof adapter);
    EXPECT_STREQ(adapter,
                 reinterpret_cast<const char*>(Platform::GL::glGetString(Platform::GL::GL_RENDERER)));
    int maxWidth = 0, maxHeight = 0;
    EXPECT_TRUE(w->getMaxTextureSize(&maxWidth, &maxHeight));
    EXPECT_GE(maxWidth, 512);
    EXPECT_EQ(maxWidth, maxHeight);
    EXPECT_EQ(w->getVideoMemory(), -1);
    EXPECT_EQ(w->getAvailableTextureMemory(), 0);
    EXPECT_EQ(w->getColorDepth(), Platform::currentDisplayMode().bitsPerPixel);
    EXPECT_DOUBLE_EQ(w->getAverageFrameTime(), 16.666666666666668);
    EXPECT_EQ(gCurrentWindow, w.window());
    EXPECT_EQ(ZInput::getInputWindow(), w.window());
    EXPECT_TRUE(w->hasFocus());
    // Made through the factory: the surfaces and batches are the OpenGL ones.
    std::unique_ptr<ZGraphic> surface(ZSystem::createGraphic());
    EXPECT_NE(dynamic_cast<ZGraphicGL*>(surface.get()), nullptr);
}

TEST_F(ZWindowGLTest, FailuresCleanUpAndTraceWhatFailed) {
    RAVEN_REQUIRE_GL_HERE();
    struct Case {
        const char* name;
        std::function<void(ZWindow&)> arrange;
        std::vector<const char*> lines;
    } cases[] = {
        {"no pixel format",
         [](ZWindow&) { Platform::GL::Seams::failCall(Call::ChoosePixelFormat); },
         {"OpenGL: ChoosePixelFormat ERROR"}},
        {"pixel format refused",
         [](ZWindow&) { Platform::GL::Seams::failCall(Call::SetPixelFormat); },
         {"OpenGL: SetPixelFormat ERROR"}},
        {"no context",
         [](ZWindow&) { Platform::GL::Seams::failCall(Call::CreateContext); },
         {"OpenGL: wglCreateContext ERROR"}},
        {"context not made current",
         [](ZWindow&) { Platform::GL::Seams::failCall(Call::MakeCurrent); },
         {"OpenGL: wglMakeCurrent ERROR"}},
        {"textures too small",
         [](ZWindow& w) { w.setMinimumRequirements(1 << 20, 0, 0); },
         {"OpenGL: minimum requirement of 1048576x1048576 textures not met, ERROR"}},
        {"render targets required, no pbuffers",
         [](ZWindow& w) {
             w.setMinimumRequirements(512, 0, 1);
             Platform::GL::Seams::hideExtension("WGL_ARB_pbuffer");
         },
         {"OpenGL: render targets are NOT supported", "OpenGL: render target test failed",
          "OpenGL: GL extensions: ", "OpenGL: WGL extensions: ",
          "OpenGL: minimum requirement of render targets support not met, ERROR"}},
        {"render targets required, pbuffer refused",
         [](ZWindow& w) {
             w.setMinimumRequirements(512, 0, 3);
             Platform::GL::Seams::failCall(Call::CreatePbuffer);
         },
         {"OpenGL: wglCreatePbufferARB ERROR", "OpenGL: render target test failed",
          "OpenGL: minimum requirement of render targets support not met, ERROR"}},
        {"render targets required, no pbuffer format",
         [](ZWindow& w) {
             w.setMinimumRequirements(512, 0, 1);
             Platform::GL::Seams::failCall(Call::ChoosePixelFormatArb);
         },
         {"OpenGL: wglChoosePixelFormatARB ERROR", "OpenGL: render target test failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceCapture traces;
        {
            std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererOpenGL, 1));
            c.arrange(*window);
            EXPECT_FALSE(window->createGameWindow(200, 150, -1, true, "failing", 0, false));
            EXPECT_EQ(window->getWindowHandle(), nullptr);
            EXPECT_EQ(gCurrentWindow, nullptr);
            EXPECT_FALSE(Platform::isWindowClassRegistered(ZSystem::getWindowClassName()));
            EXPECT_EQ(Platform::GL::wglGetCurrentContext(), nullptr);
        }
        for (const char* line : c.lines)
            EXPECT_TRUE(traces.contains(line)) << line;
        Platform::GL::Seams::reset();
    }
    // A required render target that can be made passes.
    std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererOpenGL, 1));
    window->setMinimumRequirements(512, 0, 1);
    EXPECT_TRUE(window->createGameWindow(120, 90, -1, true, "targets", 0, false));
}

TEST_F(ZWindowGLTest, MissingExtensionsSwitchCapabilitiesOff) {
    RAVEN_REQUIRE_GL_HERE();
    Platform::GL::Seams::hideExtension("GL_NV_texture_rectangle");
    Platform::GL::Seams::hideExtension("GL_EXT_texture_rectangle");
    Platform::GL::Seams::hideEntryPoint("glClientActiveTextureARB");
    Platform::GL::Seams::hideExtension("GL_ARB_vertex_buffer_object");
    Platform::GL::Seams::hideEntryPoint("wglSwapIntervalEXT");
    TraceCapture traces;
    GLTestWindow w(64, 64);
    RAVEN_REQUIRE_GL(w);
    EXPECT_FALSE(w->supportsNonSquareTextures());
    EXPECT_FALSE(w->hasMultitexture());
    EXPECT_FALSE(w->hasVertexBuffers());
    EXPECT_FALSE(w->hasSwapControl());
    EXPECT_TRUE(w->hasRenderTargets());
    EXPECT_TRUE(traces.contains("OpenGL: non-square textures are NOT supported"));
    EXPECT_TRUE(traces.contains("OpenGL: multitexturing is NOT supported"));
    EXPECT_TRUE(traces.contains("OpenGL: VBOs are NOT supported"));
    EXPECT_TRUE(traces.contains("OpenGL: wait for vertical blank is NOT supported"));
}

// The acceleration test runs a hidden second window; the game window keeps its context and
// draws on afterwards.
TEST_F(ZWindowGLTest, AccelerationTestLeavesTheGameWindowDrawing) {
    RAVEN_REQUIRE_GL_HERE();
    struct Case {
        const char* renderer;
        bool accelerated;
    } cases[] = {{nullptr, true}, {"GDI Generic", false}, {"Software gdi GENERIC renderer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer ? c.renderer : "driver's own");
        GLTestWindow w(64, 48);
        RAVEN_REQUIRE_GL(w);
        if (c.renderer)
            Platform::GL::Seams::overrideString(Platform::GL::GL_RENDERER, c.renderer);
        TraceCapture traces;
        EXPECT_EQ(w->isHardwareAccelerated(), c.accelerated);
        EXPECT_EQ(w->isHardwareAccelerated(), c.accelerated); // remembered
        EXPECT_TRUE(traces.lines().empty()) << "the test window traces nothing";
        EXPECT_FALSE(Platform::isWindowClassRegistered(u"__quarn_opengl_acceltest_class_"));
        w.clear(0, 0, 0);
        ZGraphicGL g;
        g.drawRect(10, 10, 20, 20, 1, 1, 1, 1);
        EXPECT_EQ(w.pixel(15, 15), kWhite);
        EXPECT_EQ(w.pixel(5, 5), kOpaqueBlack);
    }
}

TEST_F(ZWindowGLTest, FullScreenKeepsAFourThreePicture) {
    RAVEN_REQUIRE_GL_HERE();
    struct Case {
        const char* name;
        int desktopWidth, desktopHeight;
        bool correction;
        int actualWidth, actualHeight, offsetX, offsetY, modeWidth, modeHeight;
        bool widescreen;
        const char* line;
    } cases[] = {
        {"wider desktop", 1920, 1080, true, 1440, 1080, 240, 0, 1920, 1080, true,
         "OpenGL: desktop dimensions are 1920x1080: widescreen"},
        {"narrower desktop", 1280, 1024, true, 1280, 960, 0, 32, 1280, 1024, false,
         "OpenGL: desktop dimensions are 1280x1024: narrow"},
        {"more than twice as wide", 2560, 1024, true, 1024, 768, 0, 0, 1024, 768, false,
         "OpenGL: desktop dimensions are 2560x1024: 4:3 screen"},
        {"correction not allowed", 1920, 1080, false, 1024, 768, 0, 0, 1024, 768, false,
         "OpenGL: actual game window: 1024 x 768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::setHeadlessDesktop(c.desktopWidth, c.desktopHeight, 60);
        TraceCapture traces;
        {
            std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererOpenGL, 1));
            window->setAspectCorrection(c.correction);
            ASSERT_TRUE(window->createGameWindow(1024, 768, -1, false, "full", 0, false));
            auto* gl = static_cast<ZWindowGL*>(window.get());
            EXPECT_TRUE(gl->isFullScreen());
            EXPECT_EQ(gl->getActualWidth(), c.actualWidth);
            EXPECT_EQ(gl->getActualHeight(), c.actualHeight);
            EXPECT_EQ(gl->getOffsetX(), c.offsetX);
            EXPECT_EQ(gl->getOffsetY(), c.offsetY);
            EXPECT_EQ(gl->getModeWidth(), c.modeWidth);
            EXPECT_EQ(gl->getModeHeight(), c.modeHeight);
            EXPECT_EQ(gl->isWidescreenCorrected(), c.widescreen);
            EXPECT_TRUE(traces.contains(c.line)) << c.line;
            EXPECT_EQ(Platform::getSystemMetrics(Platform::kSmCxScreen), c.modeWidth);

            // Back to a window of the game size, and to full screen again.
            EXPECT_TRUE(window->toggleFullScreen(false));
            EXPECT_FALSE(gl->isFullScreen());
            EXPECT_EQ(gl->getActualWidth(), 1024);
            EXPECT_EQ(gl->getOffsetX(), 0);
            EXPECT_FALSE(gl->isCorrectionOn());
            EXPECT_TRUE(window->toggleFullScreen(false)); // already there
            EXPECT_TRUE(window->toggleFullScreen(true));
            EXPECT_EQ(gl->getActualWidth(), c.actualWidth);
            EXPECT_EQ(gl->getOffsetY(), c.offsetY);
        }
        EXPECT_EQ(Platform::getSystemMetrics(Platform::kSmCxScreen), c.desktopWidth) << "mode given back";
        Platform::resetHeadlessDesktop();
    }
    // A window ignores the correction even when it is allowed.
    Platform::setHeadlessDesktop(1920, 1080, 60);
    std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererOpenGL, 1));
    window->setAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(1024, 768, -1, true, "windowed", 0, false));
    EXPECT_EQ(window->getActualWidth(), 1024);
    EXPECT_FALSE(window->isWidescreenCorrected());
}

// In full screen the pointer is held to the corrected picture and mapped through its scale
// while the system pointer shows, or while the picture is shorter than the game; with the
// system pointer hidden on a picture at least as tall as the game, it is held to the game's own
// size at scale 1 (the game's drawn pointer is stretched with the picture and still reaches
// every corner of it). At creation, after a switch and at every flip.
TEST_F(ZWindowGLTest, FullScreenPointerClipFollowsTheShownPointer) {
    RAVEN_REQUIRE_GL_HERE();
    struct Case {
        const char* name;
        bool ownPointer;
        int clipLeft, clipTop, clipRight, clipBottom;
        // A client point on the picture and the game pixel it gives.
        int clientX, clientY, gameX, gameY;
    } cases[] = {
        // 1920 x 1080: the 1440 x 1080 picture at offset x 240.
        {"system pointer", false, 240, 0, 1679, 1079, 960, 540, 512, 384},
        {"own pointer", true, 0, 0, 1023, 767, 960, 540, 960, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::setHeadlessDesktop(1920, 1080, 60);
        Platform::resetPointerState();
        gSystemCursorHidden = false;
        if (c.ownPointer)
            ZInput::hidePointer();
        std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererOpenGL, 1));
        window->setAspectCorrection(true);
        ASSERT_TRUE(window->createGameWindow(1024, 768, -1, false, "pointer", 0, false));
        const auto expectPointer = [&](const char* when) {
            SCOPED_TRACE(when);
            Platform::Rect clip;
            ASSERT_TRUE(Platform::getClipCursor(clip));
            EXPECT_EQ(clip.left, c.clipLeft);
            EXPECT_EQ(clip.top, c.clipTop);
            EXPECT_EQ(clip.right, c.clipRight);
            EXPECT_EQ(clip.bottom, c.clipBottom);
            Platform::Point screen{c.clientX, c.clientY};
            ASSERT_TRUE(Platform::clientToScreen(window->getWindowHandle(), screen));
            Platform::setCursorPos(screen.x, screen.y);
            EXPECT_NEAR(ZInput::getMouseX(), c.gameX, 1);
            EXPECT_NEAR(ZInput::getMouseY(), c.gameY, 1);
            // The screen's far corner is held inside the clip.
            Platform::setCursorPos(1919, 1079);
            Platform::Point held;
            ASSERT_TRUE(Platform::getCursorPos(held));
            EXPECT_LT(held.x, c.clipRight + 1);
            EXPECT_LT(held.y, c.clipBottom + 1);
        };
        expectPointer("created");
        window->flipBackBuffer(false);
        expectPointer("flipped");
        ASSERT_TRUE(window->toggleFullScreen(false));
        ASSERT_TRUE(window->toggleFullScreen(true));
        expectPointer("switched back");
        window.reset();
        ZInput::showPointer();
        gSystemCursorHidden = false;
        Platform::resetPointerState();
        Platform::resetHeadlessDesktop();
    }
}

// The bars beside a corrected picture and the fade veil are painted when the frame ends.
TEST_F(ZWindowGLTest, FlipPaintsBarsAndTheFade) {
    RAVEN_REQUIRE_GL_HERE();
    Platform::setHeadlessDesktop(360, 200, 60);
    std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererOpenGL, 1));
    window->setAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(200, 150, -1, false, "bars", 0, false));
    auto* gl = static_cast<ZWindowGL*>(window.get());
    ASSERT_EQ(gl->getOffsetX(), 47); // 200 x 150 scaled by 4/3 to 266 x 200, centred
    ASSERT_EQ(gl->getActualWidth(), 266);
    // Paint the whole mode white, then the game area red, and end the frame half faded.
    Platform::GL::glDisable(Platform::GL::GL_SCISSOR_TEST);
    Platform::GL::glClearColor(1, 1, 1, 1);
    Platform::GL::glClear(Platform::GL::GL_COLOR_BUFFER_BIT);
    gl->restorePictureViewport();
    ZGraphicGL g;
    g.drawRect(0, 0, 200, 150, 1, 0, 0, 1);
    window->setFadeLevel(0.5f);
    const int swaps = Platform::GL::Seams::swapCount();
    window->flipBackBuffer(false);
    EXPECT_EQ(Platform::GL::Seams::swapCount(), swaps + 1);
    // Read the whole mode (the surface keeps what was shown).
    std::vector<uint8_t> rgb(360 * 200 * 3);
    Platform::GL::glPixelStorei(Platform::GL::GL_PACK_ALIGNMENT, 1);
    Platform::GL::glReadPixels(0, 0, 360, 200, Platform::GL::GL_RGB, Platform::GL::GL_UNSIGNED_BYTE,
                               rgb.data());
    auto at = [&](int x, int yFromTop) {
        const uint8_t* p = &rgb[static_cast<size_t>(((199 - yFromTop) * 360 + x) * 3)];
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    };
    EXPECT_EQ(at(10, 100), 0u) << "left bar";
    EXPECT_EQ(at(350, 100), 0u) << "right bar";
    EXPECT_NEAR(static_cast<int>(at(180, 100) >> 16), 128, 1) << "the red picture under a half veil";
    EXPECT_EQ(at(180, 100) & 0xFFFFu, 0u);
}

TEST_F(ZWindowGLTest, ViewAndClip) {
    GLTestWindow w(200, 150);
    RAVEN_REQUIRE_GL(w);
    w.clear(0, 0, 0);
    ZGraphicGL g;
    // The world view moves what is drawn; a clear uses the clear colour.
    w->setWorldView(30, 0, 0, 1, false);
    g.drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(w.pixel(35, 5), kWhite);
    EXPECT_EQ(w.pixel(5, 5), kOpaqueBlack);
    w->resetWorldView();

    // The clip rectangle keeps drawing inside it (values outside the view are limited to it).
    w->setClipRect(true, 50, 40, 60, 60);
    EXPECT_TRUE(w->isClipActive());
    g.drawRect(0, 0, 200, 150, 1, 0, 0, 1);
    EXPECT_EQ(w.pixel(50, 40), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(59, 59), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(49, 40), kOpaqueBlack);
    EXPECT_EQ(w.pixel(50, 60), kOpaqueBlack);
    EXPECT_EQ(w.pixel(60, 45), kOpaqueBlack);
    w->setClipRect(true, -10, -10, 1000, 5);
    g.drawRect(0, 0, 200, 150, 0, 1, 0, 1);
    EXPECT_EQ(w.pixel(199, 4), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(199, 5), kOpaqueBlack);
    // A new world view ends the clip.
    w->setWorldView(0, 0, 0, 1, false);
    EXPECT_FALSE(w->isClipActive());
    g.drawRect(100, 100, 110, 110, 0, 0, 1, 1);
    EXPECT_EQ(w.pixel(105, 105), 0xFF0000FFu);

    // Inside a render target the clip is in the target's own pixels.
    ZGraphicGL target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    target.beginRenderToTarget();
    w->setClipRect(true, 8, 8, 16, 12);
    g.drawRect(0, 0, 64, 64, 1, 1, 0, 1);
    w->setClipRect(false, 0, 0, 0, 0);
    target.endRenderToTarget();
    w.clear(0, 0, 0);
    target.blitAlphaRect(0, 0, 64, 64, 100, 20, false, false);
    EXPECT_EQ(w.pixel(108, 28), 0xFFFFFF00u);
    EXPECT_EQ(w.pixel(115, 31), 0xFFFFFF00u);
    EXPECT_EQ(w.pixel(107, 28), kOpaqueBlack);
    EXPECT_EQ(w.pixel(108, 32), kOpaqueBlack);
}

TEST_F(ZWindowGLTest, DepthTestKeepsTheNearerTriangle) {
    GLTestWindow w(64, 64, true);
    RAVEN_REQUIRE_GL(w);
    w.clear(0, 0, 0);
    w->set3DStates(true, true, 0);
    const uint32_t white = 0xFFFFFFFFu;
    ZGraphicGL picture;
    ASSERT_TRUE(picture.makePictureFromArray(&white, 1, 1, true, true, false, nullptr));
    std::unique_ptr<ZBatch> batch(ZSystem::createBatch());
    ASSERT_TRUE(batch->allocateBuffer(30, ZBatch::kDynamicTransformed));
    batch->beginBatch(&picture);
    // The near red triangle first, the far green one over it: red stays where they overlap.
    batch->blitTriangleZColored(0, 0, 0, 0, 0, 0, 0, 0, 0.2f, 1, 1, 0, 0, 64, 0, 0.2f, 1, 1, 0, 0, 0, 64,
                                0.2f, 1, 1, 0, 0);
    batch->blitTriangleZColored(0, 0, 0, 0, 0, 0, 0, 0, 0.8f, 1, 0, 1, 0, 64, 0, 0.8f, 1, 0, 1, 0, 64, 64,
                                0.8f, 1, 0, 1, 0);
    batch->endBatch();
    w->end3D();
    EXPECT_EQ(w.pixel(20, 5), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(60, 40), 0xFF00FF00u);
}

TEST_F(ZWindowGLTest, SwapIntervalFollowsTheFrameRateSign) {
    GLTestWindow w(32, 32);
    RAVEN_REQUIRE_GL(w);
    auto getInterval = reinterpret_cast<Platform::GL::PfnWglGetSwapIntervalEXT>(
        Platform::GL::wglGetProcAddress("wglGetSwapIntervalEXT"));
    ASSERT_NE(getInterval, nullptr);
    ASSERT_TRUE(w->hasSwapControl());
    EXPECT_EQ(getInterval(), 1);
    w->setMaxFrameRate(-1);
    EXPECT_EQ(getInterval(), 0);
    w->setMaxFrameRate(0);
    EXPECT_EQ(getInterval(), 1);
}

// The flip's limiter adds up the carry as (period - elapsed) + carry: after a late frame the carry
// is that sum, and the frames after it are shortened until the lost time is made up.
TEST_F(ZWindowGLTest, LimiterCarriesALateFrameInItsOwnSum) {
    GLTestWindow w(32, 32);
    RAVEN_REQUIRE_GL(w);
    Platform::setVirtualClock(true);
    w->setMaxFrameRate(60);
    w->flipBackBuffer(false); // neither limited nor measured
    int last = ZSystem::getMilliseconds();
    auto flipAfter = [&w, &last](int drawMs) {
        Platform::advanceVirtualClockMs(drawMs);
        w->flipBackBuffer(false);
        const int time = ZSystem::getMilliseconds() - last;
        last += time;
        return time;
    };
    const float period = 1000.0f / 60.0f;
    const float held = 0.0f + period - 16.0f;
    EXPECT_EQ(flipAfter(0), 16);
    EXPECT_EQ(flipAfter(50), 50);
    EXPECT_EQ(w->frameTimer().carry(), period - 50.0f + held);
    std::vector<int> times;
    for (int i = 0; i < 5; ++i)
        times.push_back(flipAfter(0));
    EXPECT_EQ(times, (std::vector<int>{0, 0, 15, 16, 17}));
}

TEST_F(ZWindowGLTest, PictureIsSavedAndGrabbedTheRightWayUp) {
    // An odd width: rows of three-byte pixels are not four-byte aligned.
    GLTestWindow w(37, 23);
    RAVEN_REQUIRE_GL(w);
    w.clear(0, 0, 1);
    ZGraphicGL g;
    g.drawRect(0, 0, 5, 3, 1, 0, 0, 1);     // top-left
    g.drawRect(30, 20, 37, 23, 0, 1, 0, 1); // bottom-right
    EXPECT_EQ(w.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(36, 22), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(36, 0), 0xFF0000FFu);

    testsupport::TempFolder folder;
    const std::string path = folder.path() + "/shot.png";
    ASSERT_TRUE(w->saveBackBuffer(path.c_str(), ZImage::kPng, 0, 0));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    ZImage saved;
    ASSERT_TRUE(saved.decode(ZImage::kPng, bytes.data(), bytes.size()));
    ASSERT_EQ(saved.getWidth(), 37);
    ASSERT_EQ(saved.getHeight(), 23);
    EXPECT_EQ(saved.getPixels()[0] | 0xFF000000u, ZImage::pack(255, 0, 0, 255));
    EXPECT_EQ(saved.getPixels()[22 * 37 + 36] | 0xFF000000u, ZImage::pack(0, 255, 0, 255));
    // A file that cannot be written is a failure.
    EXPECT_FALSE(w->saveBackBuffer((folder.path() + "/missing/folder/shot.png").c_str(), ZImage::kPng, 0, 0));
    TraceCapture traces;
    EXPECT_FALSE(w->saveBackBuffer(path.c_str(), 99, 0, 0));
    EXPECT_TRUE(traces.contains("OpenGL: failed to encode image in format 99 for saveBackBuffer"));

    // The frame grabbed into a surface and drawn again, shifted.
    ZGraphicGL grabbed;
    ASSERT_TRUE(grabbed.grabBackBuffer(0, false, nullptr));
    EXPECT_EQ(grabbed.getWidth(), 37);
    EXPECT_FALSE(grabbed.hasAlpha());
    w.clear(0, 0, 0);
    grabbed.blitRect(0, 0, 10, 10, 2, 1, false, false);
    EXPECT_EQ(w.pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(8, 3), 0xFF0000FFu);
    EXPECT_EQ(w.pixel(1, 1), kOpaqueBlack);
}

TEST_F(ZWindowGLTest, FragmentProgramsColourWhatIsDrawn) {
    GLTestWindow w(32, 32);
    RAVEN_REQUIRE_GL(w);
    if (!w->hasPixelShaders())
        GTEST_SKIP() << "the driver has no fragment programs";
    ZPixelShader shader({});
    EXPECT_FALSE(w->buildFragmentProgram(shader, "not a program"));
    EXPECT_EQ(shader.fragmentProgram(), -1);
    ASSERT_TRUE(w->buildFragmentProgram(shader, "!!ARBfp1.0\nMOV result.color, program.local[0];\nEND\n"));
    w.clear(0, 0, 0);
    ZGraphicGL g;
    w->setPixelShader(&shader);
    const float magenta[4] = {1, 0, 1, 1};
    w->setPixelShaderConstant(0, magenta);
    g.drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    w->setPixelShader(nullptr);
    g.drawRect(10, 0, 20, 10, 1, 1, 1, 1);
    EXPECT_EQ(w.pixel(5, 5), 0xFFFF00FFu);
    EXPECT_EQ(w.pixel(15, 5), kWhite);
}

// The engine's own pointer picture, drawn at the end of the frame with its tip on the pointer.
TEST_F(ZWindowGLTest, OwnPointerIsDrawnAtThePointer) {
    GLTestWindow w(120, 90);
    RAVEN_REQUIRE_GL(w);
    ASSERT_NE(ZInput::getPointerPicture(), nullptr);
    ZInput::setMousePosition(50, 40);
    ASSERT_EQ(ZInput::getMouseX(), 50);
    ASSERT_EQ(ZInput::getMouseY(), 40);
    w.clear(0, 0, 0);
    w->setDrawOwnPointer(true);
    ASSERT_TRUE(w->isOwnPointerVisible());
    w->flipBackBuffer(false);
    const std::vector<uint32_t>& pointer = ZInput::defaultPointerPixels();
    int opaque = 0;
    for (int y = 0; y < ZInput::kPointerHeight; ++y)
        for (int x = 0; x < ZInput::kPointerWidth; ++x) {
            const uint32_t p = pointer[static_cast<size_t>(y * ZInput::kPointerWidth + x)];
            const uint32_t a = p >> 24;
            if (a != 0 && a != 255)
                continue; // partly covering pixels are blended
            const uint32_t expected =
                a == 0 ? kOpaqueBlack : 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
            opaque += a == 255;
            EXPECT_EQ(w.pixel(49 + x, 39 + y), expected) << x << ", " << y;
        }
    EXPECT_GT(opaque, 0);
    // The tip of the arrow sits on the pointer.
    EXPECT_NE(w.pixel(50, 40), kOpaqueBlack);
}

// Messages through the OpenGL window procedure, with the events the application receives.
std::vector<ZEvent>& received() {
    static std::vector<ZEvent> events;
    return events;
}

bool collect(const ZEvent* event) {
    received().push_back(*event);
    return true;
}

TEST_F(ZWindowGLTest, WindowProcedureEventsAndWindowReactions) {
    GLTestWindow w(64, 48);
    RAVEN_REQUIRE_GL(w);
    w->setEventCallback(&collect);
    const Platform::WindowHandle handle = w->getWindowHandle();
    auto deliver = [&](unsigned message, uintptr_t wParam, intptr_t lParam) {
        received().clear();
        return Platform::sendMessage(handle, message, wParam, lParam);
    };
    // Enter alone is a key; with Alt the accelerator table takes it (and F10): no event.
    received().clear();
    Platform::injectKeyPress(handle, Platform::kVkReturn);
    w->processEvents();
    ASSERT_FALSE(received().empty());
    EXPECT_EQ(received()[0].kind, kZEventKeyDown);
    EXPECT_EQ(received()[0].virtualKey, Platform::kVkReturn);
    deliver(Platform::kWmSysKeyDown, Platform::kVkReturn, 1 << 29);
    EXPECT_TRUE(received().empty());
    received().clear();
    Platform::injectKey(handle, Platform::kVkMenu, true);
    Platform::injectKey(handle, Platform::kVkReturn, true);
    Platform::injectKey(handle, Platform::kVkReturn, false);
    Platform::injectKey(handle, Platform::kVkMenu, false);
    Platform::injectKeyPress(handle, Platform::kVkF1 + 9);
    w->processEvents();
    for (const ZEvent& e : received()) {
        EXPECT_NE(e.kind, kZEventAltEnter);
        EXPECT_FALSE(e.kind == kZEventKeyDown &&
                     (e.virtualKey == Platform::kVkReturn || e.virtualKey == Platform::kVkF1 + 9));
    }
    // Closing asks to quit and leaves the window standing.
    deliver(Platform::kWmClose, 0, 0);
    EXPECT_TRUE(w->isQuitRequested());
    EXPECT_TRUE(Platform::isWindow(handle));
    w->setQuitRequested(false);
    // The screen saver is refused; a double click comes with its press.
    EXPECT_EQ(deliver(Platform::kWmSysCommand, Platform::kScScreenSave, 0), 0);
    deliver(Platform::kWmLButtonDblClk, 0, Platform::makeLParam(5, 5));
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].kind, kZEventButtonDown);
    EXPECT_EQ(received()[1].kind, kZEventDoubleClick);
    // Deactivation: the next inactive wait is skipped, so a flip returns at once.
    deliver(Platform::kWmActivate, Platform::kWaInactive, 0);
    EXPECT_EQ(received()[0].kind, kZEventDeactivated);
    w->flipBackBuffer(true);
    w->setEventCallback(nullptr);
}

} // namespace
