// Presenting device frames into an SDL window (the dummy video driver under the tests).
#include "platform/d3d9/SdlPresenter.h"

#include "DeviceFixture.h"
#include "platform/d3d9/WindowPresentTarget.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

#include <SDL.h>

#include <vector>

namespace TestD3D9 {
namespace {

class SdlVideo {
public:
    SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    bool ok;
};

TEST(SdlPresenter, DevicePresentsReachTheWindowAndTheBackBufferStaysReadable) {
    SdlVideo video;
    if (!video.ok)
        GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("frames", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        SdlPresenter presenter(window, true);
        DeviceFixture f({32, 24});
        f.device->setPresentTarget(
            [&](const uint32_t* pixels, int w, int h, int pitch) { presenter.present(pixels, w, h, pitch); });
        f.clear(0xFF336699u);
        f.device->EndScene();
        for (int frame = 0; frame < 3; ++frame) {
            presenter.setVsync(frame != 1); // switching rebuilds the renderer
            ASSERT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        }
        EXPECT_EQ(presenter.framesShown(), 3u);
        EXPECT_EQ(f.pixel(5, 5), 0xFF336699u);
        EXPECT_FALSE(presenter.present(nullptr, 32, 24, 128));
        uint32_t tiny[4] = {};
        EXPECT_FALSE(presenter.present(tiny, 2, 2, 4)) << "pitch shorter than a row";
    }
    SDL_DestroyWindow(window);
}

intptr_t plainProcedure(Platform::WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    return Platform::defWindowProc(window, message, wParam, lParam);
}

TEST(WindowPresentTarget, FramesReachTheWindowScaledAndStopWithIt) {
    if (!Platform::windowVideoAvailable())
        GTEST_SKIP() << "no SDL video driver";
    const std::u16string className = u"present-target-test";
    ASSERT_TRUE(Platform::registerWindowClass({className, &plainProcedure, 0, nullptr}));
    Platform::Rect outer{0, 0, 64, 48};
    Platform::adjustWindowRect(outer, Platform::kWsCaption);
    const Platform::WindowHandle window =
        Platform::createWindow(className, u"frames", Platform::kWsCaption | Platform::kWsVisible, 0, 0,
                               outer.right - outer.left, outer.bottom - outer.top);
    ASSERT_NE(window, nullptr);
    SDL_Window* sdl = Platform::sdlWindow(window);
    ASSERT_NE(sdl, nullptr);
    const PresentTarget target = windowPresentTarget(window);

    struct Case {
        const char* name;
        int width, height;
        uint32_t color;
    } cases[] = {
        {"the window's own size: copied", 64, 48, 0xFF336699u},
        {"smaller: stretched over the whole window", 16, 12, 0xFF996633u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> frame(static_cast<size_t>(c.width * c.height), c.color);
        target(frame.data(), c.width, c.height, c.width * 4);
        SDL_Surface* shown = SDL_GetWindowSurface(sdl);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, 64);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 47}, std::pair{31, 20}}) {
            Uint8 r = 0, g = 0, b = 0;
            const auto* row = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
            uint32_t value = 0;
            std::memcpy(&value, row + x * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
            SDL_GetRGB(value, shown->format, &r, &g, &b);
            EXPECT_EQ((uint32_t{r} << 16) | (uint32_t{g} << 8) | b, c.color & 0xFFFFFFu) << x << "," << y;
        }
    }
    // Malformed frames show nothing and harm nothing.
    uint32_t tiny[4] = {};
    target(nullptr, 64, 48, 256);
    target(tiny, 2, 2, 4);
    target(tiny, 0, 2, 8);

    ASSERT_TRUE(Platform::destroyWindow(window));
    std::vector<uint32_t> frame(64 * 48, 0xFFFFFFFFu);
    target(frame.data(), 64, 48, 256); // the window is gone: nothing to do
    Platform::unregisterWindowClass(className);
}

} // namespace
} // namespace TestD3D9
