/*
 * Makes a callback that draws a finished frame into an SDL window's surface and then puts that
 * surface on screen.
 */
#include "engine/window/ZWindowPresenter.h"

#include <SDL2/SDL.h>

namespace ZWindowPresenter {

Platform::D3D9::PresentTarget forWindow(Platform::WindowHandle window) {
    return [window](const uint32_t* pixels, int width, int height, int pitch) {
        if (pixels == nullptr || width <= 0 || height <= 0 || !Platform::isWindow(window))
            return;
        SDL_Window* sdl = Platform::sdlWindow(window);
        if (sdl == nullptr)
            return;
        // Fetched for each frame, because SDL invalidates the window surface when the window is
        // resized.
        SDL_Surface* target = SDL_GetWindowSurface(sdl);
        if (target == nullptr)
            return;
        // The surface wraps the caller's pixels without copying, so freeing it below leaves them
        // alone; the target belongs to the window and is not freed.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height,
                                                                 32, pitch, SDL_PIXELFORMAT_RGB888);
        if (source == nullptr)
            return;
        if (target->w == width && target->h == height)
            SDL_BlitSurface(source, nullptr, target, nullptr);
        else
            SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(sdl);
    };
}

} // namespace ZWindowPresenter
