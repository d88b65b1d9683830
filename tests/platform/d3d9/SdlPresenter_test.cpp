// Presenting device frames into an SDL window (the dummy video driver under the tests).
#include "platform/d3d9/SdlPresenter.h"

#include "DeviceFixture.h"

#include <SDL.h>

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

} // namespace
} // namespace TestD3D9
