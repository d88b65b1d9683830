#include "platform/window/DisplayErrors.h"

#include <SDL2/SDL.h>

#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

#if RAVEN_HAVE_X11
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <set>
#endif

namespace Platform::WindowDetail {

#if RAVEN_HAVE_X11
namespace {

std::atomic<bool> gInstalled{false};
std::atomic<bool> gFailedRequest{false};
std::set<uintptr_t> gClosing; // windows already sent their close

// Xlib calls this for every failed request, on the thread that made it. It may not make
// requests of its own: it only notes the failure. Returning goes on with the program.
int onDisplayError(Display*, XErrorEvent*) {
    gFailedRequest.store(true);
    return 0;
}

bool displayWindowOf(SDL_Window* sdl, Display*& display, ::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return display != nullptr && window != 0;
}

} // namespace

void destroyDisplayWindow(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    const bool sync = gInstalled.load() && displayWindowOf(window, display, xwindow);
    SDL_DestroyWindow(window);
    if (sync)
        XSync(display, False);
}

void installDisplayErrorHandling() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (gInstalled.load() || driver == nullptr || SDL_strcmp(driver, "x11") != 0)
        return;
    XSetErrorHandler(&onDisplayError);
    gInstalled.store(true);
}

void closeWindowsLostByTheDisplay() {
    if (!gFailedRequest.exchange(false))
        return;
    for (WindowHandle handle : allWindows()) {
        WindowData* data = lookup(handle);
        Display* display = nullptr;
        ::Window window = 0;
        if (!data || gClosing.count(data->id) != 0 || !displayWindowOf(data->sdl, display, window))
            continue;
        // Asking for the attributes of a window that is gone fails (quietly, through the
        // handler above).
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) != 0)
            continue;
        gClosing.insert(data->id);
        queueMessage(handle, kWmClose, 0, 0);
    }
    // What the checks themselves failed is known now.
    gFailedRequest.store(false);
    // Forget windows that have been destroyed since.
    for (auto it = gClosing.begin(); it != gClosing.end();) {
        bool live = false;
        for (WindowHandle handle : allWindows())
            if (const WindowData* data = lookup(handle); data && data->id == *it)
                live = true;
        it = live ? std::next(it) : gClosing.erase(it);
    }
}

#else

void installDisplayErrorHandling() {}
void closeWindowsLostByTheDisplay() {}
void destroyDisplayWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
}

#endif

} // namespace Platform::WindowDetail
