// SDL events become window messages here: pointer, wheel, keys, text and window changes.
#include <SDL2/SDL.h>

#include "platform/window/KeyTranslation.h"
#include "platform/window/Keyboard.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

namespace Platform::WindowDetail {
namespace {

// Reads the state as of the latest translated event, not as of the message the program is
// handling.
bool held(int virtualKey) {
    return (getAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// May still return null when neither the id nor the focus leads to a window, so callers must
// check.
WindowData* targetOf(uint32_t sdlId) {
    if (WindowData* data = lookupBySdlId(sdlId)) {
        return data;
    }
    // Keyboard input without a window goes to the window with the focus.
    return lookup(getFocus() ? getFocus() : getForegroundWindow());
}

// Moves the pointer to the event's client position and returns the message's lParam.
intptr_t pointerAt(WindowData& data, int x, int y) {
    // The position is read back after the move, so lParam reports where the pointer really ended
    // up, even if that is not the place asked for.
    const Point origin = clientOrigin(data);
    movePointerTo({origin.x + x, origin.y + y});
    Point client = pointerPosition();
    client.x -= origin.x;
    client.y -= origin.y;
    return makeLParam(client.x, client.y);
}

// Relies on the order of the button messages: down, then up at +1, then double click at +2.
// Buttons other than these three are dropped before the pointer or the key state is touched.
void translateButton(const SDL_MouseButtonEvent& event, bool down) {
    WindowData* data = lookupBySdlId(event.windowID);
    if (!data) {
        return;
    }
    unsigned messageBase = 0;
    int virtualKey = 0;
    switch (event.button) {
    case SDL_BUTTON_LEFT:
        messageBase = kWmLButtonDown;
        virtualKey = kVkLButton;
        break;
    case SDL_BUTTON_RIGHT:
        messageBase = kWmRButtonDown;
        virtualKey = kVkRButton;
        break;
    case SDL_BUTTON_MIDDLE:
        messageBase = kWmMButtonDown;
        virtualKey = kVkMButton;
        break;
    default:
        return;
    }
    const intptr_t lParam = pointerAt(*data, event.x, event.y);
    // Must come before mouseKeyFlags below: a press then lists its own button among the held ones,
    // and a release does not.
    setKeyHeld(virtualKey, down);
    unsigned message = messageBase + (down ? 0 : 1);
    // SDL counts the clicks; every second one of a run is a double click when the class asks
    // for double clicks (never an extra press).
    if (down && event.clicks >= 2 && event.clicks % 2 == 0 && (data->classStyle & kCsDblClks) != 0) {
        message = messageBase + 2;
    }
    queueMessage(handleOf(*data), message, mouseKeyFlags(), lParam);
}

// Turns one key event into a key message and records the key as held or released. The state
// changes even when no window takes the message, so that a release is not missed and the key does
// not stay held.
void translateKey(const SDL_KeyboardEvent& event, bool down) {
    WindowData* data = targetOf(event.windowID);
    const KeyTranslation key = translateSdlKey(event.keysym.scancode, event.keysym.sym);
    if (key.virtualKey == 0) {
        return;
    }
    // These three are read before setKeyHeld changes the table. Read afterwards, every first press
    // would look like a repeat, and an Alt release would no longer see Alt down.
    const bool wasHeld = held(key.virtualKey);
    const bool alt = held(kVkMenu);
    const bool control = held(kVkControl);
    setKeyHeld(key.virtualKey, down);
    if (!data) {
        return;
    }
    // Alt makes a key a system key unless Ctrl is held too, so Ctrl+Alt combinations arrive as
    // ordinary key messages. F10 is a system key with or without Alt.
    bool system = false;
    if (key.virtualKey == kVkF10) {
        system = true;
    } else if (key.virtualKey == kVkLMenu || key.virtualKey == kVkRMenu || key.virtualKey == kVkMenu) {
        system = !control;
    } else {
        system = alt && !control;
    }
    unsigned message = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
    // The layout is that of a Win32 key message: repeat count 1 in the low word, scan code in bits
    // 16 to 23, extended flag in bit 24. Pressing A (scan code 0x1E) gives 0x001E0001 and
    // releasing it gives 0xC01E0001; pressing the left Alt gives 0x20380001.
    uint32_t lParam = 1u | (static_cast<uint32_t>(key.scanCode & 0xFF) << 16);
    if (key.extended) {
        lParam |= 1u << 24;
    }
    // The context bit tells whether Alt is down with the key; releasing Alt itself clears it.
    const bool isAlt = key.virtualKey == kVkLMenu || key.virtualKey == kVkRMenu;
    if (down ? (alt || isAlt) : (alt && !isAlt)) {
        lParam |= 1u << 29;
    }
    // Bit 30 says the key was down before this message, which holds for every release and for
    // repeated presses.
    if (!down || wasHeld || event.repeat != 0) {
        lParam |= 1u << 30;
    }
    if (!down) {
        lParam |= 1u << 31;
    }
    // Noted with the side-specific key for both press and release, because the release is matched
    // against the key that was noted. The lParam must be complete here, since translateText reuses
    // it for the characters that follow.
    if (down) {
        noteTypingKeyDown(key.virtualKey, static_cast<intptr_t>(lParam));
    } else {
        noteTypingKeyUp(key.virtualKey);
    }
    // Messages carry the side-neutral key, as the desktop platform does.
    int virtualKey = key.virtualKey;
    if (virtualKey == kVkLShift || virtualKey == kVkRShift) {
        virtualKey = kVkShift;
    } else if (virtualKey == kVkLControl || virtualKey == kVkRControl) {
        virtualKey = kVkControl;
    } else if (virtualKey == kVkLMenu || virtualKey == kVkRMenu) {
        virtualKey = kVkMenu;
    }
    queueMessage(handleOf(*data), message, static_cast<uintptr_t>(virtualKey), static_cast<intptr_t>(lParam));
}

// Sends one message per UTF-16 unit, so a character beyond the basic plane, such as U+1F600,
// arrives as two messages, 0xD83D and then 0xDE00, with the same lParam.
void translateText(const SDL_TextInputEvent& event) {
    WindowData* data = targetOf(event.windowID);
    if (!data) {
        return;
    }
    // Alt with a character key is a menu shortcut on the desktop platform, not typing.
    const bool menuShortcut = held(kVkLMenu) && !held(kVkControl);
    const intptr_t lParam = typingKeyLParam();
    for (char16_t unit : utf8ToUtf16(event.text)) {
        queueMessage(handleOf(*data), menuShortcut ? kWmSysChar : kWmChar, unit, lParam);
    }
}

// Runs two switches over the same event: the first clears showsLastFrame, the second updates the
// window's record and queues messages. They are apart because events such as a resize or a restore
// need both.
void translateWindowEvent(const SDL_WindowEvent& event) {
    WindowData* data = lookupBySdlId(event.windowID);
    if (!data) {
        return;
    }
    const WindowHandle handle = handleOf(*data);
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        data->showsLastFrame = false;
        break;
    default:
        break;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        queueMessage(handle, kWmClose, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        noteFocusFromSdl(handle, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        noteFocusFromSdl(handle, false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        // SDL can report one resize as both SIZE_CHANGED and RESIZED. The new size is stored
        // before the message is queued, so the second event finds nothing changed and no second
        // kWmSize goes out. Empty sizes and changes in full screen are ignored.
        if (!data->fullScreen && event.data1 > 0 && event.data2 > 0 &&
            (event.data1 != data->clientWidth || event.data2 != data->clientHeight)) {
            data->clientWidth = event.data1;
            data->clientHeight = event.data2;
            queueMessage(handle, kWmSize, kSizeRestored, makeLParam(event.data1, event.data2));
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag lets a repeated event pass without a second message. The stored client size is
        // left alone, so that restoring can report it again.
        if (!data->minimized) {
            data->minimized = true;
            queueMessage(handle, kWmSize, kSizeMinimized, 0);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Only the return from the minimized state is reported here; a window maximized from its
        // normal size gets its kWmSize from the size event.
        if (data->minimized) {
            data->minimized = false;
            queueMessage(handle, kWmSize, kSizeRestored, makeLParam(data->clientWidth, data->clientHeight));
        }
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (!data->fullScreen) {
            const Point origin = clientOrigin(*data);
            if (origin.x != event.data1 || origin.y != event.data2) {
                // The position is shifted by the difference instead of being set, so its offset
                // from the client origin is kept. An origin at x 100 and an event at x 107 add 7
                // to data->x.
                data->x += event.data1 - origin.x;
                data->y += event.data2 - origin.y;
                queueMessage(handle, kWmMove, 0, makeLParam(event.data1, event.data2));
            }
        }
        break;
    case SDL_WINDOWEVENT_LEAVE: {
        // The pointer left the client area: for the game this is the pointer reaching the
        // window frame, where the system pointer must show.
        const Point p = pointerPosition();
        // This message carries screen coordinates, so the client origin is not subtracted as it is
        // in pointerAt.
        queueMessage(handle, kWmNcMouseMove, 2, makeLParam(p.x, p.y));
        break;
    }
    default:
        break;
    }
}

} // namespace

// Builds the flags from the keys held now, so callers must record a button change first. Shift and
// Ctrl count from either side of the keyboard.
unsigned mouseKeyFlags() {
    unsigned flags = 0;
    if (held(kVkLButton)) {
        flags |= kMkLButton;
    }
    if (held(kVkRButton)) {
        flags |= kMkRButton;
    }
    if (held(kVkMButton)) {
        flags |= kMkMButton;
    }
    if (held(kVkShift)) {
        flags |= kMkShift;
    }
    if (held(kVkControl)) {
        flags |= kMkControl;
    }
    return flags;
}

// Entry point for each SDL event. Refused host events return before any state changes; drop events
// are never among them, so their strings still reach the SDL_free calls below.
void translateSdlEvent(const void* sdlEvent) {
    if (isIgnoredHostEvent(sdlEvent)) {
        return;
    }
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        if (WindowData* data = lookupBySdlId(event.motion.windowID)) {
            const intptr_t lParam = pointerAt(*data, event.motion.x, event.motion.y);
            queueMessage(handleOf(*data), kWmMouseMove, mouseKeyFlags(), lParam);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        translateButton(event.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        translateButton(event.button, false);
        break;
    case SDL_MOUSEWHEEL: {
        WindowData* data = lookupBySdlId(event.wheel.windowID);
        // A purely horizontal scroll has y 0 and makes no message.
        if (!data || event.wheel.y == 0) {
            break;
        }
        int notches = event.wheel.y;
        // A flipped direction means SDL reports the opposite sign, so it is turned back here.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        // The signed delta goes into the high word. The cast to 16 bits keeps a negative value
        // from spilling into the bits above: with Win32's wheel delta of 120, one notch back is
        // -120, or 0xFF88, giving 0xFF880000 plus the key flags.
        const int delta = notches * kWheelDelta;
        const uintptr_t wParam =
            (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | mouseKeyFlags();
        const Point p = pointerPosition();
        queueMessage(handleOf(*data), kWmMouseWheel, wParam, makeLParam(p.x, p.y));
        break;
    }
    case SDL_KEYDOWN:
        translateKey(event.key, true);
        break;
    case SDL_KEYUP:
        translateKey(event.key, false);
        break;
    case SDL_TEXTINPUT:
        translateText(event.text);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window);
        break;
    case SDL_QUIT:
        // A termination signal: every window is asked to close, as at the end of a session.
        for (WindowHandle window : allWindows()) {
            queueMessage(window, kWmClose, 0, 0);
        }
        break;
    case SDL_DROPFILE:
        // The receiver of the event owns the string. It can be freed right after this call because
        // noteDroppedFile keeps a UTF-16 conversion, not the pointer.
        noteDroppedFile(event.drop.windowID, event.drop.file);
        SDL_free(event.drop.file);
        break;
    case SDL_DROPTEXT:
        // Dropped text is not used, but its string still has to be freed.
        SDL_free(event.drop.file);
        break;
    case SDL_DROPCOMPLETE:
        completeDrop(event.drop.windowID);
        break;
    default:
        break;
    }
}

} // namespace Platform::WindowDetail
