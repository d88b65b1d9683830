// Presenting device frames into an SDL window (the dummy video driver under the tests).
#include "platform/d3d9/SdlPresenter.h"

#include "DeviceFixture.h"
#include "platform/d3d9/WindowPresentTarget.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

// A visible window of our layer at 64 x 48, with what it shows and a way to expose it.
class AreaWindow {
public:
    explicit AreaWindow(const std::u16string& className) : className_(className) {
        if (!Platform::registerWindowClass({className_, &plainProcedure, 0, nullptr}))
            return;
        Platform::Rect outer{0, 0, 64, 48};
        Platform::adjustWindowRect(outer, Platform::kWsCaption);
        handle = Platform::createWindow(className_, u"frames", Platform::kWsCaption | Platform::kWsVisible, 0,
                                        0, outer.right - outer.left, outer.bottom - outer.top);
        sdl = handle ? Platform::sdlWindow(handle) : nullptr;
    }
    ~AreaWindow() {
        destroy();
        Platform::unregisterWindowClass(className_);
    }
    void destroy() {
        if (handle)
            Platform::destroyWindow(handle);
        handle = nullptr;
        sdl = nullptr;
    }
    uint32_t shown(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(sdl);
        uint32_t value = 0;
        std::memcpy(&value,
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                        x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    }
    // The window exposed, or (renderer) the renderers' textures lost.
    void expose(bool rendererReset = false) const {
        SDL_Event event{};
        if (rendererReset) {
            event.type = SDL_RENDER_TARGETS_RESET;
        } else {
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = SDL_GetWindowID(sdl);
            event.window.event = SDL_WINDOWEVENT_EXPOSED;
        }
        SDL_PushEvent(&event);
        Platform::Message message;
        while (Platform::peekMessage(message, nullptr, Platform::kPmRemove)) {
        }
    }

    Platform::WindowHandle handle = nullptr;
    SDL_Window* sdl = nullptr;

private:
    std::u16string className_;
};

// One present of a changing frame: a uniform colour, told changed only inside (8, 8)-(16, 16)
// (or not told, or told nothing), and what the window shows inside and outside afterwards.
struct AreaStep {
    const char* what;
    uint32_t color;
    const std::vector<PresentRect>* changed;
    int exposeFirst;          // 0 no, 1 the window exposed, 2 the renderers' textures lost
    uint32_t inside, outside; // at 10, 10 and at 40, 30 afterwards
};
const std::vector<PresentRect> kInner = {{8, 8, 16, 16}}, kNothing;
const AreaStep kAreaSteps[] = {
    {"the first frame goes whole", 0x112233, &kInner, 0, 0x112233, 0x112233},
    {"a change not known goes whole", 0x445566, nullptr, 0, 0x445566, 0x445566},
    {"only the changed part", 0x778899, &kInner, 0, 0x778899, 0x445566},
    {"nothing changed", 0xAABBCC, &kNothing, 0, 0x778899, 0x445566},
    {"exposed: whole again", 0xDDEEFF, &kInner, 1, 0xDDEEFF, 0xDDEEFF},
    {"then the changed part again", 0x102030, &kInner, 0, 0x102030, 0xDDEEFF},
    {"textures lost: whole again", 0x203040, &kInner, 2, 0x203040, 0x203040},
    {"and the changed part after that", 0x304050, &kInner, 0, 0x304050, 0x203040},
};

// A frame told where it changed copies only that while the window still shows the last frame
// whole; a window exposed (or a change not known) takes the next frame whole.
TEST(WindowPresentTarget, OnlyTheChangedPartsReachAWindowThatShowsTheLastFrame) {
    if (!Platform::windowVideoAvailable())
        GTEST_SKIP() << "no SDL video driver";
    AreaWindow window(u"area-present-test");
    ASSERT_NE(window.sdl, nullptr);
    AreaPresentTarget target = windowAreaPresentTarget(window.handle);
    for (const AreaStep& step : kAreaSteps) {
        SCOPED_TRACE(step.what);
        if (step.exposeFirst != 0)
            window.expose(step.exposeFirst == 2);
        std::vector<uint32_t> frame(64 * 48, 0xFF000000u | step.color);
        target(frame.data(), 64, 48, 64 * 4, step.changed);
        EXPECT_EQ(window.shown(10, 10), step.inside);
        EXPECT_EQ(window.shown(40, 30), step.outside);
    }
    window.destroy();
    std::vector<uint32_t> frame(64 * 48, 0xFFFFFFFFu);
    target(frame.data(), 64, 48, 256, &kInner); // the window is gone: nothing to do
}

// The renderer path does the same with its texture: only the changed rows are uploaded while
// the window shows the last frame; the whole frame after an expose, a change not known, a new
// texture size or on a window of another layer.
TEST(SdlPresenter, OnlyTheChangedPartsAreUploadedWhileTheWindowShowsTheLastFrame) {
    if (!Platform::windowVideoAvailable())
        GTEST_SKIP() << "no SDL video driver";
    AreaWindow window(u"renderer-area-present-test");
    ASSERT_NE(window.sdl, nullptr);
    SdlPresenter presenter(window.sdl, false);
    for (const AreaStep& step : kAreaSteps) {
        SCOPED_TRACE(step.what);
        if (step.exposeFirst != 0)
            window.expose(step.exposeFirst == 2);
        std::vector<uint32_t> frame(64 * 48, 0xFF000000u | step.color);
        const uint64_t rowsBefore = presenter.rowsUploaded();
        ASSERT_TRUE(presenter.presentArea(frame.data(), 64, 48, 64 * 4, step.changed));
        ASSERT_TRUE(presenter.usesRenderer());
        const bool whole = step.inside == step.outside;
        const bool nothing = step.changed == &kNothing && !whole;
        EXPECT_EQ(presenter.rowsUploaded() - rowsBefore, whole ? 48u : nothing ? 0u : 8u);
        EXPECT_EQ(window.shown(10, 10), step.inside);
        EXPECT_EQ(window.shown(40, 30), step.outside);
    }
    // Rectangles reaching out of the frame are cut to it; a new size starts whole again.
    const std::vector<PresentRect> outside = {{-5, 40, 70, 60}};
    std::vector<uint32_t> frame(64 * 48, 0xFF0000FFu);
    const uint64_t before = presenter.rowsUploaded();
    ASSERT_TRUE(presenter.presentArea(frame.data(), 64, 48, 64 * 4, &outside));
    EXPECT_EQ(presenter.rowsUploaded() - before, 8u);
    EXPECT_EQ(window.shown(40, 44), 0x0000FFu);
    EXPECT_EQ(window.shown(40, 30), 0x203040u);
    std::vector<uint32_t> small(32 * 24, 0xFF00FF00u);
    ASSERT_TRUE(presenter.presentArea(small.data(), 32, 24, 32 * 4, &kInner));
    EXPECT_EQ(presenter.rowsUploaded() - before, 8u + 24u);
    EXPECT_EQ(window.shown(40, 30), 0x00FF00u);
}

// A window that is not one of our layer's cannot tell when it was exposed: every frame whole.
TEST(SdlPresenter, AWindowOfAnotherLayerTakesEveryFrameWhole) {
    SdlVideo video;
    if (!video.ok)
        GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("frames", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        SdlPresenter presenter(window, false);
        std::vector<uint32_t> frame(64 * 48, 0xFF123456u);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(presenter.presentArea(frame.data(), 64, 48, 64 * 4, &kInner));
        EXPECT_EQ(presenter.rowsUploaded(), 2u * 48u);
    }
    SDL_DestroyWindow(window);
}

// A device presenting to an area target tells it where the back buffer changed: nothing known
// at first or after drawing outside region frames, nothing at all for a frame the same as the
// last, and the repainted rectangles for one that moved a little.
TEST(DeviceAreaPresent, TargetsAreToldWhereRegionFramesChangedTheBackBuffer) {
    DeviceFixture f({32, 24});
    std::vector<const char*> told;
    std::vector<PresentRect> lastArea;
    f.device->setAreaPresentTarget(
        [&](const uint32_t*, int, int, int, const std::vector<PresentRect>* changed) {
            told.push_back(changed == nullptr ? "unknown" : changed->empty() ? "nothing" : "area");
            lastArea = changed ? *changed : std::vector<PresentRect>{};
        });
    auto present = [&] {
        f.device->EndScene();
        ASSERT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        f.device->BeginScene();
    };
    auto frame = [&](bool withQuad) {
        f.device->beginRegionFrame();
        f.clear(0xFF102030u);
        if (withQuad)
            f.quadTl(4, 4, 12, 10, 0xFFFF0000u);
        present();
    };
    frame(false);
    frame(false);
    frame(true);
    f.clear(0xFF000000u);
    present();
    EXPECT_EQ(told, (std::vector<const char*>{"unknown", "nothing", "area", "unknown"}));
    // The third frame: the quad's rectangle, within a pixel around it.
    frame(false);
    frame(true);
    ASSERT_EQ(told.back(), std::string("area"));
    int pixels = 0;
    for (const PresentRect& r : lastArea) {
        EXPECT_TRUE(r.x0 >= 3 && r.y0 >= 3 && r.x1 <= 13 && r.y1 <= 11)
            << r.x0 << "," << r.y0 << "," << r.x1 << "," << r.y1;
        pixels += (r.x1 - r.x0) * (r.y1 - r.y0);
    }
    EXPECT_GE(pixels, 8 * 6);
    EXPECT_EQ(f.pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(f.pixel(20, 20), 0xFF102030u);
}

} // namespace
} // namespace TestD3D9
