/*
 * Keeps one process-wide table of windows, where a record of style, outer position, client size
 * and state is paired with an SDL window that may be absent. A call typically updates the record,
 * passes the change on to SDL and then runs the window procedure through sendMessage before it
 * returns. Since a procedure may destroy its window in any such call, the code keeps handles
 * across messages and looks the record up again afterwards. Foreground and focus live in the same
 * table and change mainly through activate and deactivate, which fix the order of the messages.
 * Windows of other processes are reached by class name through instance beacons.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/window/Display.h"
#include "platform/window/DisplayErrors.h"
#include "platform/window/InstanceBeacon.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

namespace Platform {
namespace WindowDetail {
namespace {

// Frame sizes of our windows: a caption bar and a thin border, like a plain desktop window.
constexpr int kBorder = 3;
constexpr int kCaption = 23;

// Folds ASCII letters only: "MainWnd" and "MAINWND" both become "mainwnd", while accented letters
// stay distinct. The maps keyed or compared by class name hold folded names, so a name must pass
// through here before any lookup.
std::u16string foldCase(const std::u16string& text) {
    std::u16string folded = text;
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return folded;
}

struct Registry {
    std::map<std::u16string, WindowClass> classes; // by folded name
    // Owns the records, so erasing an entry frees its WindowData and leaves pointers from lookup
    // dangling. The map is ordered by id and ids only grow, so a walk meets older windows first.
    std::map<uintptr_t, std::unique_ptr<WindowData>> windows;
    // Windows of other processes found by class: handle id to folded class name.
    std::map<uintptr_t, std::u16string> remoteWindows;
    // Per folded class name with a window here: the beacon other processes find it by.
    std::map<std::u16string, std::unique_ptr<InstanceBeacon>> beacons;
    // Starts at 1 because id 0 would be the null handle. Local and remote windows draw from this
    // one counter and ids are not handed out again, so a handle names one kind of window and a
    // stale one finds nothing.
    uintptr_t nextId = 1;
    WindowHandle foreground = nullptr;
    // Kept apart from the foreground: setFocus(nullptr) clears the focus while the foreground
    // window stays as it is.
    WindowHandle focus = nullptr;
};

// The table is built on the first call, so it is ready whatever the order in which static objects
// start.
Registry& registry() {
    static Registry instance;
    return instance;
}

int gVideoState = 0; // 0 not tried, 1 running, -1 failed

void applySdlFrame(WindowData& data) {
    if (!data.sdl) {
        return;
    }
    SDL_SetWindowBordered(data.sdl, (data.style & kWsCaption) != 0 ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(data.sdl, (data.style & kWsThickFrame) != 0 ? SDL_TRUE : SDL_FALSE);
}

// Derives full screen from the record, so it has to run after a change of style, position, size,
// visibility or minimising. A window that neither was nor becomes full screen returns without an
// SDL call, which makes repeated calls cheap.
void applySdlFullScreen(WindowData& data) {
    // A visible popup window that covers the whole screen is what full screen looks like on
    // the desktop platform; SDL is told so, at the current display mode.
    const DisplayMode mode = currentDisplayMode();
    const DisplayMode desktop = desktopDisplayMode();
    const bool covers = (data.style & kWsCaption) == 0 && data.x == 0 && data.y == 0 &&
                        data.clientWidth == mode.width && data.clientHeight == mode.height;
    const bool want = covers && data.visible && !data.minimized;
    // The old value is read before it is overwritten, because only a window that leaves full
    // screen needs its geometry put back. The new value is recorded even without an SDL window.
    const bool was = data.fullScreen;
    data.fullScreen = want;
    if (!data.sdl) {
        return;
    }
    if (!want) {
        if (was) {
            // Back to a window: SDL would bring back its own idea of the old place.
            SDL_SetWindowFullscreen(data.sdl, 0);
            const Point origin = clientOrigin(data);
            // The record may hold a client size of 0, but SDL needs at least 1 by 1, hence the
            // clamp here and at the other size calls.
            SDL_SetWindowSize(data.sdl, std::max(1, data.clientWidth), std::max(1, data.clientHeight));
            SDL_SetWindowPosition(data.sdl, origin.x, origin.y);
        }
        return;
    }
    // At the desktop's own size no mode switch is needed. With a 1920x1080 desktop and a current
    // mode of 800x600, an 800x600 popup at 0,0 takes the other branch and the display really
    // changes mode.
    if (mode.width == desktop.width && mode.height == desktop.height) {
        SDL_SetWindowFullscreen(data.sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_DisplayMode sdlMode{};
        sdlMode.w = mode.width;
        sdlMode.h = mode.height;
        sdlMode.refresh_rate = mode.refreshRate;
        // The mode is set first because SDL uses it at the moment the window enters full screen.
        SDL_SetWindowDisplayMode(data.sdl, &sdlMode);
        SDL_SetWindowFullscreen(data.sdl, SDL_WINDOW_FULLSCREEN);
    }
}

// Compares folded names over all records. destroyWindow asks after it has erased its own record,
// so the window being destroyed does not count.
bool classHasWindows(const std::u16string& folded) {
    for (auto& [id, data] : registry().windows) {
        if (foldCase(data->className) == folded) {
            return true;
        }
    }
    return false;
}

const std::u16string* remoteClassOf(WindowHandle window) {
    auto& remote = registry().remoteWindows;
    const auto it = remote.find(reinterpret_cast<uintptr_t>(window));
    return it == remote.end() ? nullptr : &it->second;
}

// A minimised window reports 0 by 0, although the record keeps its client size for the restore.
// The procedure runs inside this call, so the caller must not use its data pointer afterwards
// without a new lookup.
void sendSize(WindowData& data) {
    const WindowHandle handle = handleOf(data);
    if (data.minimized) {
        sendMessage(handle, kWmSize, kSizeMinimized, 0);
    } else {
        sendMessage(handle, kWmSize, kSizeRestored, makeLParam(data.clientWidth, data.clientHeight));
    }
}

// Lets the procedure of a resizable window choose the smallest size to which the user may drag it.
// If it leaves minTrackSize at its default of 0, no minimum is passed to SDL.
void askMinimumSize(WindowData& data) {
    if ((data.style & kWsThickFrame) == 0) {
        return;
    }
    MinMaxInfo info;
    const DisplayMode mode = currentDisplayMode();
    info.maxSize = {mode.width, mode.height};
    info.maxTrackSize = {mode.width, mode.height};
    const WindowHandle handle = handleOf(data);
    // Passing the address of a local is sound because sendMessage returns only after the procedure
    // has filled the record in.
    sendMessage(handle, kWmGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
    WindowData* still = lookup(handle);
    if (still && still->sdl && info.minTrackSize.x > 0 && info.minTrackSize.y > 0) {
        // The procedure answers with an outer size, while SDL wants the client size. With caption
        // and border, a minimum of 400x300 becomes 394x271. The style is read from the fresh
        // record, as the message may have changed it.
        const Rect frame = frameOf(still->style);
        SDL_SetWindowMinimumSize(still->sdl, std::max(1, info.minTrackSize.x - frame.left - frame.right),
                                 std::max(1, info.minTrackSize.y - frame.top - frame.bottom));
    }
}

// Does nothing unless the window is in the foreground, so callers need not check first. The null
// test matters because with no foreground window a null handle would compare equal.
void deactivate(WindowHandle handle) {
    Registry& reg = registry();
    if (reg.foreground != handle || handle == nullptr) {
        return;
    }
    // Cleared before the message goes out, so a nested deactivate of the same window from the
    // procedure returns at once instead of sending kWmActivate again.
    reg.foreground = nullptr;
    sendMessage(handle, kWmActivate, kWaInactive, 0);
    // Checked after the message, since the procedure may already have moved the focus. Only a
    // window that still holds it is told that it lost it.
    if (reg.focus == handle) {
        reg.focus = nullptr;
        sendMessage(handle, kWmKillFocus, 0, 0);
    }
}

// Makes a window the foreground one in a fixed order: the previous window gets its inactive and
// lost-focus messages, then this one gets kWmActivate and kWmSetFocus. Calling it for the window
// already in front sends nothing.
void activate(WindowHandle handle, unsigned how) {
    Registry& reg = registry();
    if (reg.foreground == handle) {
        return;
    }
    const WindowHandle previous = reg.foreground;
    deactivate(previous);
    // The previous window's procedure has just run and may have destroyed this window. In that
    // case no window is left in the foreground by this call.
    if (!lookup(handle)) {
        return;
    }
    reg.foreground = handle;
    if (const auto cls = reg.classes.find(foldCase(lookup(handle)->className));
        cls != reg.classes.end() && cls->second.cursor != nullptr) {
        setCursor(cls->second.cursor);
    }
    sendMessage(handle, kWmActivate, how, reinterpret_cast<intptr_t>(previous));
    // During kWmActivate the procedure may have destroyed the window, activated another or taken
    // the focus itself. The first two change the foreground and the last one changes the focus, so
    // in none of these cases does kWmSetFocus go out here.
    if (reg.foreground == handle && reg.focus != handle) {
        reg.focus = handle;
        sendMessage(handle, kWmSetFocus, reinterpret_cast<uintptr_t>(previous), 0);
    }
}

// The frames our devices present go through a window's surface. On an X display SDL would
// back that surface with a streaming texture of an OpenGL renderer, which uploads, draws and
// swaps the whole window for every present, however little changed; where the driver is a
// software rasteriser that cost most of a core for an idle scene. The X server's own shared
// image copies just the rectangles a present names. A user's explicit choice (the variable
// SDL_FRAMEBUFFER_ACCELERATION) still wins: a hint of normal priority never overrides it.
void useDirectFramebuffers() {
    // SDL names a driver only once video runs, so this has to follow the initialisation in
    // ensureVideo. It also has to come before the first window surface is made, when SDL reads the
    // hint.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

} // namespace

// Starts SDL video on first use and remembers the outcome. A failure is kept as well: later calls
// return false without another attempt, and windows then exist as records alone.
bool ensureVideo() {
    if (gVideoState == 0) {
        // Closing is the window procedure's decision, never SDL's: a quit request only comes
        // from a signal and reaches the windows as a close message.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // Video that is already running is accepted as it is, and the settings below are applied
        // to it too.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            gVideoState = 1;
            useDirectFramebuffers();
            installDisplayErrorHandling();
            SDL_StartTextInput(); // characters arrive as text events
            SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
        } else {
            gVideoState = -1;
        }
    }
    return gVideoState == 1;
}

// True when nothing can appear on a screen: video failed to start, or SDL runs on a driver that
// draws nowhere.
bool videoIsDummy() {
    if (!ensureVideo()) {
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0;
}

// Turns a handle into its record. Null, destroyed and remote handles all give null. The pointer
// holds until the window is erased, which any message sent to a procedure can cause.
WindowData* lookup(WindowHandle window) {
    Registry& reg = registry();
    const auto it = reg.windows.find(reinterpret_cast<uintptr_t>(window));
    return it == reg.windows.end() ? nullptr : it->second.get();
}

// Finds the record behind the window id of an SDL event. SDL uses 0 for "no window", so it is
// turned away before it could match a record.
WindowData* lookupBySdlId(uint32_t sdlId) {
    if (sdlId == 0) {
        return nullptr;
    }
    for (auto& [id, data] : registry().windows) {
        if (data->sdlId == sdlId) {
            return data.get();
        }
    }
    return nullptr;
}

WindowHandle handleOf(const WindowData& data) {
    return reinterpret_cast<WindowHandle>(data.id);
}

// Gives the frame's thickness per side, not a position. A captioned window has 3 left, right and
// below and 26 on top (3 + 23), so a 640x480 client area has a 646x509 outer rectangle. Without
// caption or thick frame all four are 0.
Rect frameOf(uint32_t style) {
    Rect frame;
    if ((style & (kWsCaption | kWsThickFrame)) != 0) {
        frame = {kBorder, kBorder, kBorder, kBorder};
    }
    // The whole mask must be set to add the caption's height, while the test above accepts any bit
    // of it and gives the border alone.
    if ((style & kWsCaption) == kWsCaption) {
        frame.top += kCaption;
    }
    return frame;
}

// The record's x and y are the outer corner, but SDL places the client area. A captioned window at
// 100,50 has its client area at 103,76.
Point clientOrigin(const WindowData& data) {
    const Rect frame = frameOf(data.style);
    return {data.x + frame.left, data.y + frame.top};
}

// Brings the table in line with a focus change reported by SDL. When our own call raised the
// window, the record already agrees and activate sends nothing more.
void noteFocusFromSdl(WindowHandle window, bool gained) {
    if (gained) {
        activate(window, kWaActive);
    } else {
        deactivate(window);
    }
    // A loop that waits for its window to come back waits for a message: give it one.
    if (lookup(window)) {
        queueMessage(window, kWmNull, 0, 0);
    }
}

// Brings a window of this process forward when another process asked for its class through a
// beacon.
void serveInstanceRequests() {
    // Asking the system for a waiting request costs a call into it on every pass of the
    // message loop, hundreds a second, for a request that comes once in a long while: it is
    // asked a few times a second, which still brings the window forward at once to a person.
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kPollPeriod{100};
    static Clock::time_point nextPoll;
    const Clock::time_point now = Clock::now();
    if (now < nextPoll) {
        return;
    }
    nextPoll = now + kPollPeriod;
    // Names are gathered first and acted on afterwards. Showing a window runs its procedure, which
    // may destroy windows and with them erase beacons, and that must not happen while the beacon
    // map is being walked.
    std::vector<std::u16string> asked;
    for (auto& [folded, beacon] : registry().beacons) {
        const std::u16string name = folded;
        beacon->poll([&asked, name] { asked.push_back(name); });
    }
    for (const std::u16string& folded : asked) {
        for (auto& [id, data] : registry().windows) {
            if (foldCase(data->className) != folded) {
                continue;
            }
            // Taken before showWindow, because the record may be gone once that call returns.
            // setForegroundWindow then simply finds nothing.
            const WindowHandle handle = handleOf(*data);
            if (data->minimized) {
                showWindow(handle, kSwRestore);
            }
            setForegroundWindow(handle);
            // Leaving the loop here is required and not just a saving: the calls above may have
            // changed the window map, so its iterator cannot be trusted to advance. The oldest
            // window of the class is the one brought forward.
            break;
        }
    }
}

// Returns a snapshot, so a caller can send messages while going through it. A handle in it may be
// dead by the time it is used and needs its own lookup.
std::vector<WindowHandle> allWindows() {
    std::vector<WindowHandle> handles;
    for (auto& [id, data] : registry().windows) {
        handles.push_back(handleOf(*data));
    }
    return handles;
}

// Gives a window an OpenGL-capable SDL window, by replacing the present one if that was made
// without the flag. The handle, record and messages stay the same, but an SDL_Window pointer
// fetched earlier becomes invalid.
bool makeOpenGLWindow(WindowHandle window) {
    WindowData* data = lookup(window);
    if (!data || !ensureVideo()) {
        return false;
    }
    if (data->sdl && (SDL_GetWindowFlags(data->sdl) & SDL_WINDOW_OPENGL) != 0) {
        return true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if ((data->style & kWsCaption) == 0) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if ((data->style & kWsThickFrame) != 0) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    const Point origin = clientOrigin(*data);
    SDL_Window* made =
        SDL_CreateWindow(utf16ToUtf8(data->title).c_str(), origin.x, origin.y, std::max(1, data->clientWidth),
                         std::max(1, data->clientHeight), flags);
    if (!made) {
        return false;
    }
    // The old window goes only after the new one exists, so a failed creation leaves the window
    // usable as it was.
    if (data->sdl) {
        destroyDisplayWindow(data->sdl);
    }
    data->sdl = made;
    data->sdlId = SDL_GetWindowID(made);
    rememberDisplayWindow(window);
    // The new SDL window was made hidden, so the recorded visible and minimised states have to be
    // applied to it again.
    if (data->visible) {
        SDL_ShowWindow(made);
        if (data->minimized) {
            SDL_MinimizeWindow(made);
        }
        applyPointerToSdl();
    }
    // The new SDL window knows nothing of full screen yet.
    data->fullScreen = false;
    applySdlFullScreen(*data);
    return true;
}

// Judges every window against the current display mode again, which matters after the mode
// changed. It collects the handles first and looks each one up just before use.
void refreshFullScreenWindows() {
    std::vector<WindowHandle> handles;
    for (auto& [id, data] : registry().windows) {
        handles.push_back(handleOf(*data));
    }
    for (WindowHandle handle : handles) {
        if (WindowData* data = lookup(handle)) {
            applySdlFullScreen(*data);
        }
    }
}

} // namespace WindowDetail

using namespace WindowDetail;

// Stores a copy under the folded name; the spelling given stays in the copy. A nameless class or
// one without a procedure is refused, and a second registration leaves the first untouched.
bool registerWindowClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || windowClass.procedure == nullptr) {
        return false;
    }
    Registry& reg = registry();
    const std::u16string key = foldCase(windowClass.name);
    if (reg.classes.count(key) != 0) {
        return false; // already registered, as the desktop platform refuses it
    }
    reg.classes[key] = windowClass;
    return true;
}

bool unregisterWindowClass(const std::u16string& name) {
    Registry& reg = registry();
    const std::u16string key = foldCase(name);
    if (reg.classes.count(key) == 0) {
        return false;
    }
    // The class has to outlive its windows, because activate and setClassCursor look it up by name
    // to reach its cursor.
    for (auto& [id, data] : reg.windows) {
        if (foldCase(data->className) == key) {
            return false; // a window of the class still exists
        }
    }
    reg.classes.erase(key);
    return true;
}

bool isWindowClassRegistered(const std::u16string& name) {
    return registry().classes.count(foldCase(name)) != 0;
}

// Builds the record and a hidden SDL window, enters them in the table and only then talks to the
// procedure. Null comes back for an unknown class, for a refused kWmCreate and when the procedure
// destroyed the window during any of the messages sent here.
WindowHandle createWindow(const std::u16string& className, const std::u16string& title, uint32_t style, int x,
                          int y, int width, int height) {
    Registry& reg = registry();
    const auto cls = reg.classes.find(foldCase(className));
    if (cls == reg.classes.end()) {
        return nullptr;
    }
    auto data = std::make_unique<WindowData>();
    data->id = reg.nextId++;
    // Procedure and style are copied from the class, so sendMessage needs no class lookup.
    data->className = cls->second.name;
    data->procedure = cls->second.procedure;
    data->classStyle = cls->second.style;
    data->title = title;
    // Visible and minimised are kept as separate flags, and getWindowStyle adds their bits back.
    // Storing them here as well would let the two disagree.
    data->style = style & ~(kWsVisible | kWsMinimize);
    data->x = x;
    data->y = y;
    const Rect frame = frameOf(style);
    // An outer size of 640x480 with a caption leaves 634x451. A size smaller than the frame gives
    // 0, not a negative number.
    data->clientWidth = std::max(0, width - frame.left - frame.right);
    data->clientHeight = std::max(0, height - frame.top - frame.bottom);
    data->minimized = (style & kWsMinimize) != 0;

    // Without video, or if SDL cannot make the window, creation goes on with a null sdl pointer;
    // the other calls test for it.
    if (ensureVideo()) {
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
        if ((style & kWsCaption) == 0) {
            flags |= SDL_WINDOW_BORDERLESS;
        }
        if ((style & kWsThickFrame) != 0) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        const Point origin = clientOrigin(*data);
        data->sdl = SDL_CreateWindow(utf16ToUtf8(title).c_str(), origin.x, origin.y,
                                     std::max(1, data->clientWidth), std::max(1, data->clientHeight), flags);
        if (data->sdl) {
            data->sdlId = SDL_GetWindowID(data->sdl);
        }
    }
    const WindowHandle handle = handleOf(*data);
    const std::u16string folded = foldCase(data->className);
    // The record must be in the table before kWmCreate, as sendMessage finds the procedure by
    // lookup. From here on the local data is empty and only the handle may be used.
    reg.windows[data->id] = std::move(data);
    rememberDisplayWindow(handle);
    // One beacon serves all windows of a class. One that is not listening is thrown away, so the
    // next window of that class tries again.
    if (reg.beacons.count(folded) == 0) {
        auto beacon = std::make_unique<InstanceBeacon>(folded);
        if (beacon->listening()) {
            reg.beacons[folded] = std::move(beacon);
        }
    }

    if (sendMessage(handle, kWmCreate, 0, 0) == -1) {
        destroyWindow(handle);
        return nullptr;
    }
    WindowData* made = lookup(handle);
    if (!made) {
        return nullptr;
    }
    // The procedure may destroy its window from any message: look it up again after each.
    sendSize(*made);
    if ((made = lookup(handle)) != nullptr) {
        const Point origin = clientOrigin(*made);
        sendMessage(handle, kWmMove, 0, makeLParam(origin.x, origin.y));
    }
    // Tests the parameter, since the visible bit was stripped from the stored style.
    if ((made = lookup(handle)) != nullptr && (style & kWsVisible) != 0) {
        showWindow(handle, made->minimized ? kSwShowMinimized : kSwShow);
    }
    return lookup(handle) ? handle : nullptr;
}

// Tears a window down in order: it loses foreground and focus, gets kWmDestroy and kWmNcDestroy
// while its record and SDL window still exist, and is then released.
bool destroyWindow(WindowHandle window) {
    WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    if (data->procedure == nullptr) {
        return true; // being destroyed already
    }
    Registry& reg = registry();
    deactivate(window);
    if (reg.focus == window) {
        reg.focus = nullptr;
    }
    sendMessage(window, kWmDestroy, 0, 0);
    sendMessage(window, kWmNcDestroy, 0, 0);
    // The procedure ran several times above and may have completed the destruction in a nested
    // call. Then there is nothing left to release.
    data = lookup(window);
    if (!data) {
        return true;
    }
    // From here sendMessage returns 0 for this window and findWindow passes over it, so nothing
    // reaches the procedure after kWmNcDestroy.
    data->procedure = nullptr;
    if (data->sdl) {
        destroyDisplayWindow(data->sdl);
    }
    // Copied out first, because the class name is freed with the record on the next line.
    const std::u16string folded = foldCase(data->className);
    reg.windows.erase(data->id);
    // The messages sent above may have made the window foreground or focused again, so both are
    // cleared a second time to keep a dead handle out of the table.
    if (reg.foreground == window) {
        reg.foreground = nullptr;
    }
    if (reg.focus == window) {
        reg.focus = nullptr;
    }
    // With the last window of the class gone, the beacon goes too, and other processes no longer
    // find the class here.
    if (!classHasWindows(folded)) {
        reg.beacons.erase(folded);
    }
    dropQueuedMessages(window);
    return true;
}

// For a remote handle the other process is asked on each call, so the answer can turn false once
// its window is gone. The false argument only asks and does not raise the window.
bool isWindow(WindowHandle window) {
    if (lookup(window) != nullptr) {
        return true;
    }
    const std::u16string* remote = remoteClassOf(window);
    return remote != nullptr && InstanceBeacon::contact(*remote, false);
}

// Searches this process first, comparing class names without case but titles exactly. Only a
// search without a title goes on to other processes.
WindowHandle findWindow(const std::u16string& className, const std::u16string* title) {
    Registry& reg = registry();
    const std::u16string key = foldCase(className);
    for (auto& [id, data] : reg.windows) {
        if (data->procedure != nullptr && foldCase(data->className) == key &&
            (!title || data->title == *title)) {
            return handleOf(*data);
        }
    }
    if (title != nullptr || !InstanceBeacon::contact(key, false)) {
        return nullptr;
    }
    // A class found before keeps its handle, so repeated searches return equal handles. The
    // contact above comes first, so an old entry is not returned for a process that no longer
    // answers.
    for (auto& [id, folded] : reg.remoteWindows) {
        if (folded == key) {
            return reinterpret_cast<WindowHandle>(id);
        }
    }
    const uintptr_t id = reg.nextId++;
    reg.remoteWindows[id] = key;
    return reinterpret_cast<WindowHandle>(id);
}

bool setWindowText(WindowHandle window, const std::u16string& title) {
    WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    data->title = title;
    if (data->sdl) {
        SDL_SetWindowTitle(data->sdl, utf16ToUtf8(title).c_str());
    }
    return true;
}

std::u16string getWindowText(WindowHandle window) {
    const WindowData* data = lookup(window);
    return data ? data->title : std::u16string();
}

// Puts the style together from the stored bits and the two state flags. The result 0 can mean a
// missing window as well as a style without bits.
uint32_t getWindowStyle(WindowHandle window) {
    const WindowData* data = lookup(window);
    if (!data) {
        return 0;
    }
    uint32_t style = data->style;
    if (data->visible) {
        style |= kWsVisible;
    }
    if (data->minimized) {
        style |= kWsMinimize;
    }
    return style;
}

// Keeps the outer size and recomputes the client area: 634x451 with a caption becomes 640x480 once
// the frame is removed. No kWmSize is sent for it here; setWindowPos with kSwpFrameChanged does
// that.
uint32_t setWindowStyle(WindowHandle window, uint32_t style) {
    WindowData* data = lookup(window);
    if (!data) {
        return 0;
    }
    const uint32_t previous = getWindowStyle(window);
    // The client area keeps its place on the screen only after a frame change; like the
    // desktop platform, the outer rectangle stays and the client area follows the new frame.
    const Rect oldFrame = frameOf(data->style);
    const int outerWidth = data->clientWidth + oldFrame.left + oldFrame.right;
    const int outerHeight = data->clientHeight + oldFrame.top + oldFrame.bottom;
    data->style = style & ~(kWsVisible | kWsMinimize);
    const Rect frame = frameOf(data->style);
    data->clientWidth = std::max(0, outerWidth - frame.left - frame.right);
    data->clientHeight = std::max(0, outerHeight - frame.top - frame.bottom);
    if (data->sdl) {
        SDL_SetWindowSize(data->sdl, std::max(1, data->clientWidth), std::max(1, data->clientHeight));
    }
    applySdlFrame(*data);
    // A visible bit shows a hidden window without activating it, but leaving the bit out does not
    // hide a visible one.
    if ((style & kWsVisible) != 0 && !data->visible) {
        showWindow(window, kSwShowNa);
    }
    return previous;
}

intptr_t getWindowUserData(WindowHandle window) {
    const WindowData* data = lookup(window);
    return data ? data->userData : 0;
}

// The result 0 may be the previous value or a missing window, so a caller that must tell them
// apart needs isWindow.
intptr_t setWindowUserData(WindowHandle window, intptr_t value) {
    WindowData* data = lookup(window);
    if (!data) {
        return 0;
    }
    const intptr_t previous = data->userData;
    data->userData = value;
    return previous;
}

// Runs in steps: show, then minimise or restore, then full screen, then activation. Flags are set
// before the messages, so a procedure that asks sees the new state. The result is the visibility
// at entry, whatever the messages led to.
bool showWindow(WindowHandle window, int command) {
    WindowData* data = lookup(window);
    if (!data) {
        if (const std::u16string* remote = remoteClassOf(window);
            remote != nullptr && (command == kSwShowNormal || command == kSwRestore || command == kSwShow)) {
            InstanceBeacon::contact(*remote, true); // the owner restores and raises it
            return true;
        }
        return false;
    }
    // Both states are saved now because the messages below can change the record, while the
    // decisions depend on how the window stood at entry.
    const bool wasVisible = data->visible;
    const bool wasMinimized = data->minimized;
    bool activateIt = false;
    bool minimize = false;
    switch (command) {
    case kSwHide:
        if (wasVisible) {
            // Hiding finishes inside this case. The flag is cleared first, and the last step drops
            // full screen, which needs a visible window.
            data->visible = false;
            if (data->sdl) {
                SDL_HideWindow(data->sdl);
            }
            sendMessage(window, kWmShowWindow, 0, 0);
            deactivate(window);
        }
        if (WindowData* still = lookup(window)) {
            applySdlFullScreen(*still);
        }
        return wasVisible;
    case kSwMinimize:
    case kSwShowMinimized:
    case kSwShowMinNoActive:
        minimize = true;
        break;
    case kSwShowNormal:
    case kSwRestore:
    case kSwShowMaximized:
    case kSwShow:
        activateIt = true;
        break;
    default: // kSwShowNoActivate, kSwShowNa
        break;
    }
    // A minimise command on a hidden window passes through here too, so the window counts as
    // visible and minimised afterwards.
    if (!wasVisible) {
        data->visible = true;
        if (data->sdl) {
            SDL_ShowWindow(data->sdl);
            applyPointerToSdl();
        }
        sendMessage(window, kWmShowWindow, 1, 0);
        if (WindowData* still = lookup(window)) {
            askMinimumSize(*still);
        }
    }
    data = lookup(window);
    if (!data) {
        return wasVisible;
    }
    // A window that is minimised gives up the foreground, after it was told of its size 0 by 0.
    if (minimize && !wasMinimized) {
        data->minimized = true;
        if (data->sdl) {
            SDL_MinimizeWindow(data->sdl);
        }
        sendSize(*data);
        deactivate(window);
    } else if (!minimize && wasMinimized && command != kSwShowNa && command != kSwShowNoActivate) {
        data->minimized = false;
        if (data->sdl) {
            SDL_RestoreWindow(data->sdl);
        }
        sendSize(*data);
    }
    // Full screen is settled before the window is raised, so it comes forward in its final shape.
    if (WindowData* still = lookup(window)) {
        applySdlFullScreen(*still);
        if (activateIt) {
            if (still->sdl) {
                SDL_RaiseWindow(still->sdl);
            }
            activate(window, kWaActive);
        }
    }
    return wasVisible;
}

bool isWindowVisible(WindowHandle window) {
    const WindowData* data = lookup(window);
    return data && data->visible;
}

bool isIconic(WindowHandle window) {
    const WindowData* data = lookup(window);
    return data && data->minimized;
}

// Changes the outer rectangle, then visibility, and reports only what changed. Without kSwpNoSize,
// width and height are outer sizes from which the frame is taken off. A window destroyed by one of
// the messages still counts as success.
bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                  unsigned flags) {
    (void)insertAfter; // one window at a time: the stacking order has no meaning here
    WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    const Rect frame = frameOf(data->style);
    const Point oldOrigin = clientOrigin(*data);
    const int oldWidth = data->clientWidth;
    const int oldHeight = data->clientHeight;
    if ((flags & kSwpNoMove) == 0) {
        data->x = x;
        data->y = y;
    }
    if ((flags & kSwpNoSize) == 0) {
        data->clientWidth = std::max(0, width - frame.left - frame.right);
        data->clientHeight = std::max(0, height - frame.top - frame.bottom);
    }
    const Point origin = clientOrigin(*data);
    if (data->sdl) {
        applySdlFrame(*data);
        // In full screen SDL's geometry is left alone. If the new rectangle no longer covers the
        // screen, applySdlFullScreen below leaves full screen and applies the new size and
        // position itself.
        if (!data->fullScreen) {
            SDL_SetWindowSize(data->sdl, std::max(1, data->clientWidth), std::max(1, data->clientHeight));
            SDL_SetWindowPosition(data->sdl, origin.x, origin.y);
        }
    }
    if ((flags & kSwpShowWindow) != 0 && !data->visible) {
        showWindow(window, (flags & kSwpNoActivate) != 0 ? kSwShowNa : kSwShow);
    } else if ((flags & kSwpHideWindow) != 0 && data->visible) {
        showWindow(window, kSwHide);
    }
    data = lookup(window);
    if (!data) {
        return true;
    }
    applySdlFullScreen(*data);
    // An unchanged client size sends no kWmSize unless kSwpFrameChanged asks for it. A minimised
    // window gets none, as its restore sends the size later.
    if (data->clientWidth != oldWidth || data->clientHeight != oldHeight || (flags & kSwpFrameChanged) != 0) {
        if (!data->minimized) {
            sendSize(*data);
        }
    }
    data = lookup(window);
    // The origins were taken before any message, so this compares the move asked for, even if a
    // procedure moved the window again meanwhile.
    if (data && (origin.x != oldOrigin.x || origin.y != oldOrigin.y)) {
        sendMessage(window, kWmMove, 0, makeLParam(origin.x, origin.y));
    }
    return true;
}

// Right and bottom lie just past the window: at 100,50 with a captioned 634x451 client area the
// result is 100, 50, 740, 530. On failure the caller's rectangle is left as it was.
bool getWindowRect(WindowHandle window, Rect& rect) {
    const WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    const Rect frame = frameOf(data->style);
    rect = {data->x, data->y, data->x + data->clientWidth + frame.left + frame.right,
            data->y + data->clientHeight + frame.top + frame.bottom};
    return true;
}

bool getClientRect(WindowHandle window, Rect& rect) {
    const WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    rect = {0, 0, data->clientWidth, data->clientHeight};
    return true;
}

// Adds the client origin; screenToClient takes it off again. Both leave the point unchanged when
// they return false.
bool clientToScreen(WindowHandle window, Point& point) {
    const WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    const Point origin = clientOrigin(*data);
    point.x += origin.x;
    point.y += origin.y;
    return true;
}

bool screenToClient(WindowHandle window, Point& point) {
    const WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    const Point origin = clientOrigin(*data);
    point.x -= origin.x;
    point.y -= origin.y;
    return true;
}

// Turns 0, 0, 640, 480 with a caption into -3, -26, 643, 483, which is 646 by 509. createWindow
// takes the same frame off, so that size gives a 640x480 client area.
void adjustWindowRect(Rect& rect, uint32_t style) {
    const Rect frame = frameOf(style);
    rect.left -= frame.left;
    rect.top -= frame.top;
    rect.right += frame.right;
    rect.bottom += frame.bottom;
}

// Does not restore a minimised local window; callers that want this use showWindow first, as
// serveInstanceRequests does. For a remote handle the request goes to the owning process.
bool setForegroundWindow(WindowHandle window) {
    WindowData* data = lookup(window);
    if (!data) {
        const std::u16string* remote = remoteClassOf(window);
        return remote != nullptr && InstanceBeacon::contact(*remote, true);
    }
    if (data->sdl) {
        SDL_RaiseWindow(data->sdl);
    }
    activate(window, kWaActive);
    return true;
}

WindowHandle getForegroundWindow() {
    return registry().foreground;
}

// Moves the focus and tells both sides, each message naming the other window. Setting it to the
// window that already has it sends nothing, and a window that does not exist gives null and
// changes nothing.
WindowHandle setFocus(WindowHandle window) {
    Registry& reg = registry();
    const WindowHandle previous = reg.focus;
    if (window == nullptr) {
        if (previous) {
            reg.focus = nullptr;
            sendMessage(previous, kWmKillFocus, 0, 0);
        }
        return previous;
    }
    if (!lookup(window)) {
        return nullptr;
    }
    // activate sends kWmSetFocus as part of its own sequence, so returning here avoids a second
    // one.
    if (reg.foreground != window) {
        activate(window, kWaActive); // focusing a window activates it first
        return previous;
    }
    if (previous != window) {
        if (previous) {
            sendMessage(previous, kWmKillFocus, reinterpret_cast<uintptr_t>(window), 0);
        }
        // The window losing the focus has just run its procedure, which may have destroyed the one
        // about to receive it.
        if (lookup(window)) {
            reg.focus = window;
            sendMessage(window, kWmSetFocus, reinterpret_cast<uintptr_t>(previous), 0);
        }
    }
    return previous;
}

WindowHandle getFocus() {
    return registry().focus;
}

// Fetch the pointer anew for each use: makeOpenGLWindow replaces the SDL window while the handle
// stays the same. It is null when there is no SDL side.
SDL_Window* sdlWindow(WindowHandle window) {
    const WindowData* data = lookup(window);
    return data ? data->sdl : nullptr;
}

bool setWindowIcon(WindowHandle window, const uint32_t* pixels, int width, int height) {
    WindowData* data = lookup(window);
    // Sides from 1 to 1024 are accepted, which also keeps the row length width * 4 small. Without
    // an SDL window a valid icon is accepted and has no effect.
    if (!data || pixels == nullptr || width <= 0 || height <= 0 || width > 1024 || height > 1024) {
        return false;
    }
    if (!data->sdl) {
        return true;
    }
    // The surface borrows the caller's pixels and does not free them. SDL makes its own copy for
    // the icon, so the surface can go right after it is set.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return false;
    }
    SDL_SetWindowIcon(data->sdl, surface);
    SDL_FreeSurface(surface);
    return true;
}

bool updateWindow(WindowHandle window) {
    return lookup(window) != nullptr;
}

WindowHandle getLastActivePopup(WindowHandle window) {
    return window;
}

bool flashWindow(WindowHandle window, bool start) {
    WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    if (data->sdl) {
        SDL_FlashWindow(data->sdl, start ? SDL_FLASH_UNTIL_FOCUSED : SDL_FLASH_CANCEL);
    }
    return true;
}

// Changes the class and so applies to all its windows. The pointer on screen is not touched here;
// activate reads the cursor the next time it runs.
bool setClassCursor(WindowHandle window, CursorHandle cursor) {
    WindowData* data = lookup(window);
    if (!data) {
        return false;
    }
    const auto cls = registry().classes.find(foldCase(data->className));
    if (cls == registry().classes.end()) {
        return false;
    }
    cls->second.cursor = cursor;
    return true;
}

// Nothing is queued: the procedure runs on the caller's stack and may send further messages or
// destroy the window. The record is therefore not touched after the call. A result of 0 can also
// mean that no procedure ran.
intptr_t sendMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    const WindowData* data = lookup(window);
    if (!data || data->procedure == nullptr) {
        return 0;
    }
    return data->procedure(window, message, wParam, lParam);
}

// Requests travel in small steps, each through sendMessage: Alt+F4 becomes kWmSysCommand with
// kScClose, that becomes kWmClose, and that destroys the window. The procedure can thus stop the
// chain at any step by not passing the message on here.
intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case kWmClose:
        destroyWindow(window);
        return 0;
    case kWmSysCommand:
        // The low four bits are not part of the command and are masked off, so 0xF063 is treated
        // as 0xF060.
        switch (wParam & 0xFFF0) {
        case kScClose:
            sendMessage(window, kWmClose, 0, 0);
            break;
        case kScMinimize:
            showWindow(window, kSwMinimize);
            break;
        case kScRestore:
            showWindow(window, kSwRestore);
            break;
        default: // screen saver and monitor power have nothing to start here
            break;
        }
        return 0;
    case kWmSysKeyDown:
        // Bit 29 of lParam tells that Alt was held, so F4 in a system key message without it
        // closes nothing.
        if (static_cast<int>(wParam) == kVkF4 && (lParam & (1 << 29)) != 0) {
            sendMessage(window, kWmSysCommand, kScClose, 0);
        }
        return 0;
    case kWmRButtonUp: {
        // A right click asks for a context menu at the pointer (screen pixels).
        Point p{lowWordSigned(lParam), highWordSigned(lParam)};
        clientToScreen(window, p);
        sendMessage(window, kWmContextMenu, reinterpret_cast<uintptr_t>(window), makeLParam(p.x, p.y));
        return 0;
    }
    // The position -1,-1 packs to 0xFFFFFFFF, and lowWordSigned and highWordSigned turn it back
    // into -1 each, so a procedure can tell a menu key from a click.
    case kWmKeyUp:
        if (static_cast<int>(wParam) == kVkApps) {
            // From the keyboard the menu has no position.
            sendMessage(window, kWmContextMenu, reinterpret_cast<uintptr_t>(window), makeLParam(-1, -1));
        }
        return 0;
    default:
        return 0;
    }
}

// Asking is enough to start SDL video if nothing has done so yet.
bool windowVideoAvailable() {
    return ensureVideo();
}

} // namespace Platform
