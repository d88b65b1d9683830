#pragma once
// Shows presented frames in an SDL window: through a renderer with a streaming texture
// (waiting for the vertical retrace when asked and the driver can), or, where no renderer
// can be made, by a scaled blit into the window surface. Meant to be installed as a
// device's present target by the window layer.
#include <cstdint>
#include <vector>

#include "platform/d3d9/PresentTarget.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::D3D9 {

class SdlPresenter {
public:
    explicit SdlPresenter(SDL_Window* window, bool vsync = true);
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Switches the retrace wait; takes effect with the next frame.
    void setVsync(bool vsync);
    // Copies one frame of 0xXXRRGGBB pixels (pitch in bytes) to the window, stretched to it.
    bool present(const uint32_t* pixels, int width, int height, int pitch);
    // The same, told where the frame changed since the last one (as an area present target is):
    // only those rectangles are uploaded while the window, one of our window layer's, still
    // shows the last frame whole. A change not known (null), a new texture, a window exposed,
    // shown or resized since, or a window of another layer takes the whole frame.
    bool presentArea(const uint32_t* pixels, int width, int height, int pitch,
                     const std::vector<PresentRect>* changed);

    bool usesRenderer() const { return renderer_ != nullptr; }

    // Copies one frame into the window's surface, scaled to it, and shows the surface: the
    // path without a renderer. False when nothing could be shown.
    static bool blitToSurface(SDL_Window* window, const uint32_t* pixels, int width, int height, int pitch);
    uint64_t framesShown() const { return frames_; }
    // Rows of pixels uploaded into the renderer's texture so far (each rectangle's height).
    uint64_t rowsUploaded() const { return rowsUploaded_; }

private:
    void releaseRenderer();
    bool ensureRenderer();
    bool ensureTexture(int width, int height);
    // Uploads the changed rectangles; false when the whole frame must go instead.
    bool uploadChanged(const uint32_t* pixels, int width, int height, int pitch,
                       const std::vector<PresentRect>& changed);

    SDL_Window* window_;
    bool vsync_;
    bool rendererFailed_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    uint64_t frames_ = 0;
    uint64_t rowsUploaded_ = 0;
    // The texture holds the last frame whole.
    bool textureCurrent_ = false;
};

} // namespace Platform::D3D9
