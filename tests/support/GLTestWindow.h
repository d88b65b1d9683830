#pragma once
// An OpenGL game window for the tests of the OpenGL back end, made through the renderer
// factory on a real OpenGL context. Where the platform can make no OpenGL context at all (no
// driver, or a video driver without OpenGL), the test is skipped with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "engine/window/ZWindowGL.h"
#include "platform/gl/GlSeams.h"
#include "platform/gl/Wgl.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"

namespace testsupport {

// Whether an OpenGL context can be made here at all, asked of the platform layer directly;
// the reason when not.
inline bool openGLAvailable(std::string& why) {
    static int known = 0; // 0 not asked, 1 yes, -1 no
    static std::string reason;
    if (known == 0) {
        using namespace Platform;
        WindowClass probeClass;
        probeClass.name = u"__raven_opengl_probe__";
        probeClass.procedure = &defWindowProc;
        registerWindowClass(probeClass);
        WindowHandle window = createWindow(probeClass.name, u"probe", kWsPopup, 0, 0, 16, 16);
        GL::DeviceContext dc = window ? GL::getDC(window) : nullptr;
        GL::PixelFormatDescriptor descriptor;
        descriptor.flags = GL::PFD_DRAW_TO_WINDOW | GL::PFD_SUPPORT_OPENGL | GL::PFD_DOUBLEBUFFER;
        const int format = dc ? GL::choosePixelFormat(dc, &descriptor) : 0;
        GL::Context context = nullptr;
        if (!window)
            reason = "no window could be made";
        else if (!GL::setPixelFormat(dc, format, &descriptor))
            reason =
                "the video driver makes no OpenGL windows (SDL_VIDEODRIVER=offscreen or a display is needed)";
        else if (!(context = GL::wglCreateContext(dc)))
            reason = "the OpenGL library makes no context";
        known = reason.empty() ? 1 : -1;
        if (context)
            GL::wglDeleteContext(context);
        if (window)
            destroyWindow(window);
        unregisterWindowClass(probeClass.name);
    }
    why = reason;
    return known == 1;
}

class GLTestWindow {
public:
    // Makes the window; check ok() (with GTEST_SKIP when unavailable()) before drawing.
    explicit GLTestWindow(int width = 200, int height = 150, bool depth = false) {
        if (!openGLAvailable(mWhy))
            return;
        mWindow.reset(ZSystem::createWindow(ZSystem::kRendererOpenGL, depth ? 1 : 0));
        mOk = mWindow && mWindow->createGameWindow(width, height, -1, true, "OpenGL test", 0, false);
    }
    ~GLTestWindow() {
        mWindow.reset();
        Platform::GL::Seams::reset();
    }
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool unavailable() const { return !mWhy.empty(); }
    const std::string& why() const { return mWhy; }
    bool ok() const { return mOk; }
    ZWindowGL* window() const { return static_cast<ZWindowGL*>(mWindow.get()); }
    ZWindowGL* operator->() const { return window(); }

    // The picture, 0xFFBBGGRR (engine-image order), row by row from the top.
    std::unique_ptr<uint32_t[]> picture() const {
        std::unique_ptr<uint32_t[]> pixels;
        window()->readPicture(pixels);
        return pixels;
    }
    // 0xAARRGGBB of one pixel of the picture (alpha always 0xFF).
    uint32_t pixel(int x, int y) const {
        const auto pixels = picture();
        const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(window()->getActualWidth()) +
                                  static_cast<size_t>(x)];
        return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    void clear(float r, float g, float b) {
        window()->setClearColor(r, g, b, 1);
        window()->setWorldView(0, 0, 0, 1, true);
    }

private:
    std::string mWhy;
    bool mOk = false;
    std::unique_ptr<ZWindow> mWindow;
};

} // namespace testsupport

// Skips the test when no OpenGL context can be made; fails it when one can but the window
// cannot.
#define RAVEN_REQUIRE_GL(w)                                                                                  \
    do {                                                                                                     \
        if ((w).unavailable())                                                                               \
            GTEST_SKIP() << "no OpenGL here: " << (w).why();                                                 \
        ASSERT_TRUE((w).ok()) << "the OpenGL window could not be made";                                      \
    } while (false)
