/*
 * Reports the screen's size and refresh rate and keeps track of a mode change. While gChangedMode
 * is empty the desktop's own mode counts, which comes from SDL or, under the dummy driver, from
 * gHeadlessDesktop. changeDisplaySettings checks a wanted mode, records it and then calls
 * refreshFullScreenWindows.
 */
#include "platform/window/Display.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

namespace Platform {
namespace {

DisplayMode headlessDefault() {
    DisplayMode mode{1920, 1080, 32, 60};
    if (const char* text = std::getenv("RAVEN_DESKTOP")) {
        int w = 0;
        int h = 0;
        int hz = 0;
        const int read = std::sscanf(text, "%dx%d@%d", &w, &h, &hz);
        // The rate is optional: "800x600" keeps 60 Hz. A size out of range leaves the whole
        // default, while a bad rate loses only the rate.
        if (read >= 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
            mode.width = w;
            mode.height = h;
            if (read == 3 && hz > 0 && hz <= 1000) {
                mode.refreshRate = hz;
            }
        }
    }
    return mode;
}

// Filled by the first query, so a later change of the environment variable shows only after
// resetHeadlessDesktop.
std::optional<DisplayMode> gHeadlessDesktop;
std::optional<DisplayMode> gChangedMode;

bool headless() {
    return WindowDetail::videoIsDummy();
}

DisplayMode fromSdl(const SDL_DisplayMode& sdl) {
    DisplayMode mode;
    mode.width = sdl.w;
    mode.height = sdl.h;
    // SDL counts 24 bits for formats that pad each pixel to 32, so 24 and up report as 32; a
    // 16-bit format stays 16.
    mode.bitsPerPixel =
        SDL_BITSPERPIXEL(sdl.format) >= 24 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(sdl.format));
    // SDL gives 0 for an unknown rate.
    mode.refreshRate = sdl.refresh_rate > 0 ? sdl.refresh_rate : 60;
    return mode;
}

} // namespace

DisplayMode desktopDisplayMode() {
    if (headless()) {
        if (!gHeadlessDesktop) {
            gHeadlessDesktop = headlessDefault();
        }
        return *gHeadlessDesktop;
    }
    SDL_DisplayMode sdl{};
    if (SDL_GetDesktopDisplayMode(0, &sdl) != 0) {
        return headlessDefault();
    }
    return fromSdl(sdl);
}

DisplayMode currentDisplayMode() {
    return gChangedMode ? *gChangedMode : desktopDisplayMode();
}

int getSystemMetrics(int index) {
    const DisplayMode mode = currentDisplayMode();
    switch (index) {
    case kSmCxScreen:
        return mode.width;
    case kSmCyScreen:
        return mode.height;
    default:
        return 0;
    }
}

int changeDisplaySettings(const DisplayMode* mode, unsigned flags) {
    (void)flags;
    if (mode == nullptr) {
        gChangedMode.reset();
        WindowDetail::refreshFullScreenWindows();
        return kDispChangeSuccessful;
    }
    if (mode->width <= 0 || mode->height <= 0 || mode->width > 16384 || mode->height > 16384) {
        return kDispChangeBadMode;
    }
    DisplayMode wanted = *mode;
    // Values left at zero or below are filled from the desktop's mode, not from a changed mode in
    // use.
    const DisplayMode desktop = desktopDisplayMode();
    if (wanted.refreshRate <= 0) {
        wanted.refreshRate = desktop.refreshRate;
    }
    if (wanted.bitsPerPixel <= 0) {
        wanted.bitsPerPixel = desktop.bitsPerPixel;
    }
    if (!headless()) {
        // Only the modes the display offers, at the exact size.
        SDL_DisplayMode ask{};
        ask.w = wanted.width;
        ask.h = wanted.height;
        ask.refresh_rate = wanted.refreshRate;
        SDL_DisplayMode got{};
        // SDL's closest mode may be larger than the one asked for, so a different size counts as
        // not offered.
        if (SDL_GetClosestDisplayMode(0, &ask, &got) == nullptr || got.w != wanted.width ||
            got.h != wanted.height) {
            return kDispChangeBadMode;
        }
        wanted.refreshRate = got.refresh_rate > 0 ? got.refresh_rate : wanted.refreshRate;
    }
    // Asking for the desktop's own mode ends the change, just as null does. Colour depth is not
    // compared, so a request differing only in that also clears it.
    if (wanted.width == desktop.width && wanted.height == desktop.height &&
        wanted.refreshRate == desktop.refreshRate) {
        gChangedMode.reset();
    } else {
        gChangedMode = wanted;
    }
    WindowDetail::refreshFullScreenWindows();
    return kDispChangeSuccessful;
}

void setHeadlessDesktop(int width, int height, int refreshRate) {
    gHeadlessDesktop = DisplayMode{width, height, 32, refreshRate};
    // Otherwise currentDisplayMode would go on returning the earlier changed mode instead of the
    // new desktop.
    gChangedMode.reset();
}

void resetHeadlessDesktop() {
    gHeadlessDesktop.reset();
    gChangedMode.reset();
}

} // namespace Platform
