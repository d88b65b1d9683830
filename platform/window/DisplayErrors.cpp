#include "platform/window/DisplayErrors.h"

#include <SDL2/SDL.h>

#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

#if RAVEN_HAVE_X11
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#endif

namespace Platform::WindowDetail {

bool namesDisplayWindowOf(const std::vector<uint64_t>& had, const std::vector<uint64_t>& failed) {
    for (const uint64_t id : failed) {
        if (id == 0)
            continue;
        for (size_t i = 0; i < had.size(); ++i) {
            if (id == had[i])
                return true;
            // Between two seen one after the other (only when they came in increasing order).
            if (i + 1 < had.size() && had[i] < id && id < had[i + 1])
                return true;
        }
    }
    return false;
}

#if RAVEN_HAVE_X11
namespace {

// The display windows a window of ours has had, oldest first; a few are plenty (SDL replaces
// one only when a window starts drawing with OpenGL).
constexpr size_t kRememberedPerWindow = 8;
// Failed requests whose window is kept until the next check; more only set the flag.
constexpr size_t kRememberedFailures = 64;

std::atomic<bool> gInstalled{false};
std::atomic<bool> gFailedRequest{false};
std::mutex gFailuresMutex;
std::vector<uint64_t> gFailedWindows; // guarded by gFailuresMutex
std::set<uintptr_t> gClosing;          // windows already sent their close
std::map<uintptr_t, std::vector<uint64_t>> gDisplayWindows; // by window id, oldest first

// Xlib calls this for every failed request, on the thread that made it. It may not make
// requests of its own: it only notes the failure and, for a window or drawable that does not
// exist, which one. Returning goes on with the program.
int onDisplayError(Display*, XErrorEvent* event) {
    if (event && (event->error_code == BadWindow || event->error_code == BadDrawable)) {
        std::lock_guard<std::mutex> guard(gFailuresMutex);
        if (gFailedWindows.size() < kRememberedFailures)
            gFailedWindows.push_back(static_cast<uint64_t>(event->resourceid));
    }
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

void remember(const WindowData& data) {
    Display* display = nullptr;
    ::Window window = 0;
    if (!displayWindowOf(data.sdl, display, window))
        return;
    std::vector<uint64_t>& known = gDisplayWindows[data.id];
    if (!known.empty() && known.back() == window)
        return;
    if (known.size() >= kRememberedPerWindow)
        known.erase(known.begin());
    known.push_back(window);
}

bool hadDisplayWindow(uintptr_t id, const std::vector<uint64_t>& failed) {
    const auto known = gDisplayWindows.find(id);
    return known != gDisplayWindows.end() && namesDisplayWindowOf(known->second, failed);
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

void rememberDisplayWindow(WindowHandle handle) {
    if (!gInstalled.load())
        return;
    if (const WindowData* data = lookup(handle))
        remember(*data);
}

void closeWindowsLostByTheDisplay() {
    if (!gInstalled.load())
        return;
    const std::vector<WindowHandle> windows = allWindows();
    std::set<uintptr_t> live;
    // SDL may have given a window a new display window since the last look.
    for (WindowHandle handle : windows) {
        if (const WindowData* data = lookup(handle)) {
            live.insert(data->id);
            remember(*data);
        }
    }
    if (gFailedRequest.exchange(false)) {
        std::vector<uint64_t> failed;
        {
            std::lock_guard<std::mutex> guard(gFailuresMutex);
            failed.swap(gFailedWindows);
        }
        for (WindowHandle handle : windows) {
            WindowData* data = lookup(handle);
            Display* display = nullptr;
            ::Window window = 0;
            if (!data || gClosing.count(data->id) != 0)
                continue;
            // A failure that names a display window the window has had (even one SDL has
            // replaced since) means that one was destroyed from outside. Otherwise asking for
            // the attributes of the current one tells (it fails quietly when that one is gone).
            bool lost = hadDisplayWindow(data->id, failed);
            if (!lost && displayWindowOf(data->sdl, display, window)) {
                XWindowAttributes attributes;
                lost = XGetWindowAttributes(display, window, &attributes) == 0;
            }
            if (!lost)
                continue;
            gClosing.insert(data->id);
            queueMessage(handle, kWmClose, 0, 0);
        }
        // What the checks themselves failed is known now.
        gFailedRequest.store(false);
        std::lock_guard<std::mutex> guard(gFailuresMutex);
        gFailedWindows.clear();
    }
    // Forget windows that have been destroyed since.
    for (auto it = gClosing.begin(); it != gClosing.end();)
        it = live.count(*it) != 0 ? std::next(it) : gClosing.erase(it);
    for (auto it = gDisplayWindows.begin(); it != gDisplayWindows.end();)
        it = live.count(it->first) != 0 ? std::next(it) : gDisplayWindows.erase(it);
}

#else

void installDisplayErrorHandling() {}
void rememberDisplayWindow(WindowHandle) {}
void closeWindowsLostByTheDisplay() {}
void destroyDisplayWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
}

#endif

} // namespace Platform::WindowDetail
