/*
 * Builds SDL events from window handles and simple arguments and pushes them onto SDL's queue,
 * where translateSdlEvent treats them like a device's events. Pointer, key and window events carry
 * a mark, and isIgnoredHostEvent uses it to tell them from the host's own while gIgnoreHostInput
 * is set. Button events take their position from the virtual pointer, so a test moves the pointer
 * first and clicks afterwards. Messages appear only once the pushed events have been translated.
 */
#include "platform/window/InputInjection.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/system/Clock.h"
#include "platform/window/KeyTranslation.h"
#include "platform/window/Keyboard.h"
#include "platform/window/WindowInternals.h"

namespace Platform {
namespace {

// Marks on injected events, in fields SDL leaves unused for pushed events.
constexpr Uint32 kInjectedMouse = 0x494E4A31u;
constexpr Uint8 kInjectedMark = 0xA5u;
bool gIgnoreHostInput = false;

// An unknown window gives 0, an id SDL assigns to no window. Key and text events with such an id
// can still reach the window with the focus.
uint32_t sdlIdOf(WindowHandle window) {
    const WindowDetail::WindowData* data = WindowDetail::lookup(window);
    return data ? data->sdlId : 0;
}

// Every event goes through here, so the video system is up before the queue is used; if it cannot
// be started, the event is dropped.
void push(SDL_Event& event) {
    if (!WindowDetail::ensureVideo()) {
        return;
    }
    event.common.timestamp = multimediaTimeMs();
    SDL_PushEvent(&event);
}

// The current pointer in the window's client pixels.
Point clientPointer(WindowHandle window) {
    Point p = WindowDetail::pointerPosition();
    screenToClient(window, p);
    return p;
}

} // namespace

// When the window's coordinates cannot be converted, the pointer stays put and no event is pushed.
void injectMouseMove(WindowHandle window, int clientX, int clientY) {
    Point p{clientX, clientY};
    if (!clientToScreen(window, p)) {
        return;
    }
    WindowDetail::movePointerTo(p);
    // Read back after the move, so the event agrees with the pointer's real position.
    const Point client = clientPointer(window);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = sdlIdOf(window);
    event.motion.which = kInjectedMouse;
    event.motion.x = client.x;
    event.motion.y = client.y;
    push(event);
}

// SDL does not count clicks for pushed events, so the caller's count is what translateButton sees
// when it looks for a double click.
void injectMouseButton(WindowHandle window, MouseButton button, bool down, int clicks) {
    const Point client = clientPointer(window);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = sdlIdOf(window);
    event.button.which = kInjectedMouse;
    event.button.button = button == MouseButton::Left    ? SDL_BUTTON_LEFT
                          : button == MouseButton::Right ? SDL_BUTTON_RIGHT
                                                         : SDL_BUTTON_MIDDLE;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<Uint8>(clicks);
    event.button.x = client.x;
    event.button.y = client.y;
    push(event);
}

void injectClick(WindowHandle window, MouseButton button) {
    injectMouseButton(window, button, true, 1);
    injectMouseButton(window, button, false, 1);
}

// Pushes four events with the counts 1, 1, 2, 2. Only the second press can become a double-click
// message, and only for a window class that asks for them.
void injectDoubleClick(WindowHandle window, MouseButton button) {
    injectClick(window, button);
    injectMouseButton(window, button, true, 2);
    injectMouseButton(window, button, false, 2);
}

void injectWheel(WindowHandle window, int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = sdlIdOf(window);
    event.wheel.which = kInjectedMouse;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(event);
}

// A virtual key without a position in the key table pushes nothing.
void injectKey(WindowHandle window, int virtualKey, bool down, bool repeat) {
    const SDL_Scancode scancode = sdlScancodeOfVirtualKey(virtualKey);
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = sdlIdOf(window);
    event.key.padding2 = kInjectedMark;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    // The symbol comes from the current layout, and translateSdlKey prefers it over the position
    // for letters and digits.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    push(event);
}

void injectKeyPress(WindowHandle window, int virtualKey) {
    injectKey(window, virtualKey, true);
    injectKey(window, virtualKey, false);
}

void injectText(WindowHandle window, const std::string& utf8) {
    // SDL's text events hold at most 31 bytes; longer text goes in pieces that keep each
    // character whole.
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = start;
        // Extends the piece by one whole character at a time: next skips the UTF-8 continuation
        // bytes, whose top two bits are 10.
        while (end < utf8.size()) {
            size_t next = end + 1;
            while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) {
                ++next;
            }
            // The buffer also needs a terminating zero. After 30 plain letters a three-byte
            // character would make 33 bytes, so the piece ends at 30 and the character opens the
            // next one.
            if (next - start >= SDL_TEXTINPUTEVENT_TEXT_SIZE) {
                break;
            }
            end = next;
        }
        // Only malformed text gets here, where a single run of continuation bytes fills the
        // buffer; stopping avoids an endless loop.
        if (end == start) {
            return;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = sdlIdOf(window);
        std::memcpy(event.text.text, utf8.data() + start, end - start);
        event.text.text[end - start] = '\0';
        push(event);
        start = end;
    }
}

namespace {
void pushWindowEvent(WindowHandle window, Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = sdlIdOf(window);
    event.window.event = kind;
    event.window.padding1 = kInjectedMark;
    event.window.data1 = data1;
    event.window.data2 = data2;
    push(event);
}
} // namespace

void injectFocus(WindowHandle window, bool gained) {
    pushWindowEvent(window, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void injectClose(WindowHandle window) {
    pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

// Names no window, because the translation sends kWmClose to all of them.
void injectQuitRequest() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

// Gives no message when the size equals the recorded one or the window is in full screen, as for a
// real resize.
void injectResize(WindowHandle window, int clientWidth, int clientHeight) {
    pushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED, clientWidth, clientHeight);
}

void injectPointerLeave(WindowHandle window) {
    pushWindowEvent(window, SDL_WINDOWEVENT_LEAVE);
}

// The completing event must come last, since it turns the collected paths into one drop. With no
// paths, or a window that does not accept files, no message results.
void injectDropFiles(WindowHandle window, const std::vector<std::string>& paths) {
    SDL_Event event{};
    event.type = SDL_DROPBEGIN;
    event.drop.windowID = sdlIdOf(window);
    push(event);
    for (const std::string& path : paths) {
        SDL_Event file{};
        file.type = SDL_DROPFILE;
        file.drop.windowID = sdlIdOf(window);
        // Copied with SDL's allocator to match the SDL_free in translateSdlEvent.
        file.drop.file = SDL_strdup(path.c_str()); // freed by whoever takes the event
        push(file);
    }
    SDL_Event done{};
    done.type = SDL_DROPCOMPLETE;
    done.drop.windowID = sdlIdOf(window);
    push(done);
}

void injectClipboardText(const std::string& utf8) {
    if (!WindowDetail::ensureVideo()) {
        return;
    }
    SDL_SetClipboardText(utf8.c_str());
}

void ignoreHostInput(bool ignore) {
    gIgnoreHostInput = ignore;
}

namespace WindowDetail {

// Called for every event before translation. Only the kinds listed can be refused; the rest, such
// as text, quit and drop events, pass whatever their source.
bool isIgnoredHostEvent(const void* sdlEvent) {
    if (!gIgnoreHostInput) {
        return false;
    }
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return event.motion.which != kInjectedMouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.which != kInjectedMouse;
    case SDL_MOUSEWHEEL:
        return event.wheel.which != kInjectedMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.padding2 != kInjectedMark;
    case SDL_WINDOWEVENT:
        // Only focus and enter/leave events are filtered. Close, size and move events from the
        // host still pass, so the window's record keeps following the real window.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            return event.window.padding1 != kInjectedMark;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace WindowDetail

} // namespace Platform
