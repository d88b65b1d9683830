/*
 * Shows finished frames in an SDL window, either through a renderer with a streaming texture or by
 * copying into the window surface. presentArea goes through ensureRenderer, ensureTexture and an
 * upload, and turns to blitToSurface when one of them fails. The renderer path and the callback
 * from windowAreaPresentTarget both rely on the window's showsLastFrame flag: they update only the
 * changed rectangles while it is set and their own texture or surface still holds the last frame,
 * and otherwise send the frame whole.
 */
#include "platform/d3d9/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/d3d9/WindowPresentTarget.h"
#include "platform/window/WindowInternals.h"

namespace Platform::D3D9 {

SdlPresenter::SdlPresenter(SDL_Window* window, bool vsync) : window_(window), vsync_(vsync) {}

SdlPresenter::~SdlPresenter() {
    releaseRenderer();
}

void SdlPresenter::releaseRenderer() {
    // The texture goes first: destroying a renderer frees its textures too, which would leave
    // texture_ dangling.
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    textureCurrent_ = false;
}

void SdlPresenter::setVsync(bool vsync) {
    if (vsync == vsync_)
        return;
    // Vsync is fixed when a renderer is created, so a change drops the current one and the next
    // frame builds another. Clearing rendererFailed_ also gives a renderer that failed earlier a
    // new try.
    vsync_ = vsync;
    releaseRenderer();
    rendererFailed_ = false;
}

bool SdlPresenter::ensureRenderer() {
    // Once creation has failed, later frames do not try again until setVsync changes the setting.
    if (renderer_ || rendererFailed_ || !window_)
        return renderer_ != nullptr;
    Uint32 flags = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    rendererFailed_ = renderer_ == nullptr;
    return renderer_ != nullptr;
}

bool SdlPresenter::ensureTexture(int width, int height) {
    if (texture_ && textureWidth_ == width && textureHeight_ == height)
        return true;
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    textureCurrent_ = false; // a new texture holds nothing yet
    return texture_ != nullptr;
}

// Uploads only the changed rectangles. A failure midway leaves the texture a mix of old and new
// rows, so the caller must discard it, as presentArea does.
bool SdlPresenter::uploadChanged(const uint32_t* pixels, int width, int height, int pitch,
                                 const std::vector<PresentRect>& changed) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    for (const PresentRect& r : changed) {
        SDL_Rect rect{std::clamp(r.x0, 0, width), std::clamp(r.y0, 0, height), 0, 0};
        // The size comes from the clipped edges: x0 = -5 and x1 = 10 give x = 0 and w = 10, not
        // 15. A rectangle wholly outside the frame ends up empty and is skipped.
        rect.w = std::clamp(r.x1, 0, width) - rect.x;
        rect.h = std::clamp(r.y1, 0, height) - rect.y;
        if (rect.w <= 0 || rect.h <= 0)
            continue;
        // The pitch stays that of the whole frame, so only the start moves: x = 10, y = 2 with a
        // pitch of 400 begins at byte 2 * 400 + 10 * 4 = 840.
        const uint8_t* first = bytes + static_cast<size_t>(rect.y) * static_cast<size_t>(pitch) +
                               static_cast<size_t>(rect.x) * 4;
        if (SDL_UpdateTexture(texture_, &rect, first, pitch) != 0)
            return false;
        rowsUploaded_ += static_cast<uint64_t>(rect.h);
    }
    return true;
}

bool SdlPresenter::present(const uint32_t* pixels, int width, int height, int pitch) {
    return presentArea(pixels, width, height, pitch, nullptr);
}

bool SdlPresenter::presentArea(const uint32_t* pixels, int width, int height, int pitch,
                               const std::vector<PresentRect>* changed) {
    if (!window_ || !pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return false;
    // Only a window of our layer tells when it was exposed, shown or resized; any other one
    // takes every frame whole.
    WindowDetail::WindowData* data = WindowDetail::lookupBySdlId(SDL_GetWindowID(window_));
    if (data != nullptr && data->sdl != window_)
        data = nullptr;
    if (ensureRenderer()) {
        if (ensureTexture(width, height)) {
            // The window flag alone is not enough: a texture that was just created is empty even
            // if the window still shows the last frame.
            const bool partial =
                changed != nullptr && data != nullptr && data->showsLastFrame && textureCurrent_;
            if (partial && changed->empty())
                return true; // the window already shows this frame
            bool uploaded = false;
            if (partial) {
                uploaded = uploadChanged(pixels, width, height, pitch, *changed);
            } else {
                uploaded = SDL_UpdateTexture(texture_, nullptr, pixels, pitch) == 0;
                if (uploaded)
                    rowsUploaded_ += static_cast<uint64_t>(height);
            }
            if (uploaded) {
                // The whole texture is drawn even after a partial upload, because SDL does not
                // keep the renderer's back buffer intact across a present.
                SDL_RenderClear(renderer_);
                SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
                SDL_RenderPresent(renderer_);
                textureCurrent_ = true;
                if (data != nullptr)
                    data->showsLastFrame = true;
                ++frames_;
                return true;
            }
        }
        // The renderer must be gone before the fallback, as SDL does not allow a window's surface
        // to be used alongside a renderer. The flag keeps later frames on the fallback too.
        releaseRenderer();
        rendererFailed_ = true;
    }
    // Fallback: the window surface, whole, without a retrace wait.
    if (data != nullptr)
        data->showsLastFrame = false;
    const bool ok = blitToSurface(window_, pixels, width, height, pitch);
    if (ok)
        ++frames_;
    return ok;
}

bool SdlPresenter::blitToSurface(SDL_Window* window, const uint32_t* pixels, int width, int height,
                                 int pitch) {
    if (!window || !pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return false;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target)
        return false;
    // Wraps the caller's pixels without copying them, so they must stay valid until the surface is
    // freed; freeing it leaves them in place. The blits only read from it.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                            pitch, SDL_PIXELFORMAT_RGB888);
    if (!frame)
        return false;
    // Same size: a plain copy; otherwise stretched to the window.
    const bool copied = target->w == width && target->h == height
                            ? SDL_BlitSurface(frame, nullptr, target, nullptr) == 0
                            : SDL_BlitScaled(frame, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(frame);
    return copied && SDL_UpdateWindowSurface(window) == 0;
}

// The returned callback looks the window up on every call and does nothing if it is not found. It
// carries shownOn from frame to frame, so each copy of the callback has its own.
AreaPresentTarget windowAreaPresentTarget(WindowHandle window) {
    // The surface the last whole frame went into: a new one (after a resize) holds nothing yet.
    return [window, shownOn = static_cast<SDL_Surface*>(nullptr)](
               const uint32_t* pixels, int width, int height, int pitch,
               const std::vector<PresentRect>* changed) mutable {
        WindowDetail::WindowData* data = WindowDetail::lookup(window);
        if (data == nullptr || data->sdl == nullptr || !pixels || width <= 0 || height <= 0 ||
            pitch < width * 4)
            return;
        SDL_Surface* target = SDL_GetWindowSurface(data->sdl);
        // The surface must also have the frame's size: rectangles are copied one to one, which
        // would not fit a stretched picture.
        const bool partial = changed != nullptr && data->showsLastFrame && target != nullptr &&
                             target == shownOn && target->w == width && target->h == height;
        if (!partial) {
            data->showsLastFrame = SdlPresenter::blitToSurface(data->sdl, pixels, width, height, pitch);
            // Null after a failure, so the next frame cannot match it and goes whole.
            shownOn = data->showsLastFrame ? SDL_GetWindowSurface(data->sdl) : nullptr;
            return;
        }
        if (changed->empty())
            return;
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height,
                                                                32, pitch, SDL_PIXELFORMAT_RGB888);
        if (frame == nullptr) {
            data->showsLastFrame = false;
            return;
        }
        std::vector<SDL_Rect> rects;
        bool copied = true;
        for (const PresentRect& r : *changed) {
            SDL_Rect rect{std::clamp(r.x0, 0, width), std::clamp(r.y0, 0, height), 0, 0};
            rect.w = std::clamp(r.x1, 0, width) - rect.x;
            rect.h = std::clamp(r.y1, 0, height) - rect.y;
            if (rect.w <= 0 || rect.h <= 0)
                continue;
            // SDL_BlitSurface writes the clipped result into its destination rectangle, so it gets
            // a copy and rect stays as computed for the update list.
            SDL_Rect at = rect;
            copied = copied && SDL_BlitSurface(frame, &rect, target, &at) == 0;
            rects.push_back(rect);
        }
        SDL_FreeSurface(frame);
        // All rectangles are shown in one update. If every one was clipped away there is nothing
        // to show, and the window still counts as current.
        copied = copied &&
                 (rects.empty() ||
                  SDL_UpdateWindowSurfaceRects(data->sdl, rects.data(), static_cast<int>(rects.size())) == 0);
        // A copy that failed leaves the window unknown: the next frame goes whole.
        data->showsLastFrame = copied;
    };
}

// Sends every frame whole. The handle is checked on each call, so frames that arrive when it no
// longer names a window are dropped.
PresentTarget windowPresentTarget(WindowHandle window) {
    return [window](const uint32_t* pixels, int width, int height, int pitch) {
        if (!isWindow(window))
            return;
        SdlPresenter::blitToSurface(sdlWindow(window), pixels, width, height, pitch);
    };
}

} // namespace Platform::D3D9
