/*
 * Keeps two tables of held keys and converts between SDL keys and virtual keys. Event translation
 * writes gHeld through setKeyHeld as soon as an event is seen, while noteInputMessageTaken updates
 * gHeldAtMessage when the matching message leaves the queue. getAsyncKeyState reads the first and
 * getKeyState the second, so the two differ while input is waiting. One more pair of values
 * remembers the key being typed, for the character messages. Both tables store left and right
 * modifiers separately, and the neutral Shift, Ctrl and Alt are worked out on reading.
 */
#include "platform/window/Keyboard.h"
#include "platform/window/KeyTranslation.h"

#include <array>
#include <atomic>

#include "platform/window/WindowConstants.h"

namespace Platform {
namespace {

// Held now, as the event translation has seen it.
std::array<std::atomic<bool>, 256> gHeld{};
// Held as of the last input message taken off the queue, so that a message is read with
// the modifiers that went with it even when later input is already waiting.
std::array<std::atomic<bool>, 256> gHeldAtMessage{};

// One key position. Several rows may share a virtual key (Return and the keypad's Enter) or a scan
// code (the arrows and the keypad digits), so the order of rows matters when searching by virtual
// key.
struct KeyRow {
    SDL_Scancode scancode;
    int virtualKey;
    int scanCode;
    bool extended;
};

// Positions of the keys on a PC keyboard: the SDL key, its virtual key and its set-1 scan
// code (with the extended flag of the keys that share a code with another key).
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_A, 0x41, 0x1E, false},
    {SDL_SCANCODE_B, 0x42, 0x30, false},
    {SDL_SCANCODE_C, 0x43, 0x2E, false},
    {SDL_SCANCODE_D, 0x44, 0x20, false},
    {SDL_SCANCODE_E, 0x45, 0x12, false},
    {SDL_SCANCODE_F, 0x46, 0x21, false},
    {SDL_SCANCODE_G, 0x47, 0x22, false},
    {SDL_SCANCODE_H, 0x48, 0x23, false},
    {SDL_SCANCODE_I, 0x49, 0x17, false},
    {SDL_SCANCODE_J, 0x4A, 0x24, false},
    {SDL_SCANCODE_K, 0x4B, 0x25, false},
    {SDL_SCANCODE_L, 0x4C, 0x26, false},
    {SDL_SCANCODE_M, 0x4D, 0x32, false},
    {SDL_SCANCODE_N, 0x4E, 0x31, false},
    {SDL_SCANCODE_O, 0x4F, 0x18, false},
    {SDL_SCANCODE_P, 0x50, 0x19, false},
    {SDL_SCANCODE_Q, 0x51, 0x10, false},
    {SDL_SCANCODE_R, 0x52, 0x13, false},
    {SDL_SCANCODE_S, 0x53, 0x1F, false},
    {SDL_SCANCODE_T, 0x54, 0x14, false},
    {SDL_SCANCODE_U, 0x55, 0x16, false},
    {SDL_SCANCODE_V, 0x56, 0x2F, false},
    {SDL_SCANCODE_W, 0x57, 0x11, false},
    {SDL_SCANCODE_X, 0x58, 0x2D, false},
    {SDL_SCANCODE_Y, 0x59, 0x15, false},
    {SDL_SCANCODE_Z, 0x5A, 0x2C, false},
    {SDL_SCANCODE_1, 0x31, 0x02, false},
    {SDL_SCANCODE_2, 0x32, 0x03, false},
    {SDL_SCANCODE_3, 0x33, 0x04, false},
    {SDL_SCANCODE_4, 0x34, 0x05, false},
    {SDL_SCANCODE_5, 0x35, 0x06, false},
    {SDL_SCANCODE_6, 0x36, 0x07, false},
    {SDL_SCANCODE_7, 0x37, 0x08, false},
    {SDL_SCANCODE_8, 0x38, 0x09, false},
    {SDL_SCANCODE_9, 0x39, 0x0A, false},
    {SDL_SCANCODE_0, 0x30, 0x0B, false},
    {SDL_SCANCODE_RETURN, kVkReturn, 0x1C, false},
    {SDL_SCANCODE_ESCAPE, kVkEscape, 0x01, false},
    {SDL_SCANCODE_BACKSPACE, kVkBack, 0x0E, false},
    {SDL_SCANCODE_TAB, kVkTab, 0x0F, false},
    {SDL_SCANCODE_SPACE, kVkSpace, 0x39, false},
    {SDL_SCANCODE_MINUS, kVkOemMinus, 0x0C, false},
    {SDL_SCANCODE_EQUALS, kVkOemPlus, 0x0D, false},
    {SDL_SCANCODE_LEFTBRACKET, kVkOem4, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, kVkOem6, 0x1B, false},
    {SDL_SCANCODE_BACKSLASH, kVkOem5, 0x2B, false},
    {SDL_SCANCODE_SEMICOLON, kVkOem1, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7, 0x28, false},
    {SDL_SCANCODE_GRAVE, kVkOem3, 0x29, false},
    {SDL_SCANCODE_COMMA, kVkOemComma, 0x33, false},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod, 0x34, false},
    {SDL_SCANCODE_SLASH, kVkOem2, 0x35, false},
    {SDL_SCANCODE_CAPSLOCK, kVkCapital, 0x3A, false},
    {SDL_SCANCODE_F1, 0x70, 0x3B, false},
    {SDL_SCANCODE_F2, 0x71, 0x3C, false},
    {SDL_SCANCODE_F3, 0x72, 0x3D, false},
    {SDL_SCANCODE_F4, 0x73, 0x3E, false},
    {SDL_SCANCODE_F5, 0x74, 0x3F, false},
    {SDL_SCANCODE_F6, 0x75, 0x40, false},
    {SDL_SCANCODE_F7, 0x76, 0x41, false},
    {SDL_SCANCODE_F8, 0x77, 0x42, false},
    {SDL_SCANCODE_F9, 0x78, 0x43, false},
    {SDL_SCANCODE_F10, 0x79, 0x44, false},
    {SDL_SCANCODE_F11, 0x7A, 0x57, false},
    {SDL_SCANCODE_F12, 0x7B, 0x58, false},
    {SDL_SCANCODE_PRINTSCREEN, kVkSnapshot, 0x37, true},
    {SDL_SCANCODE_SCROLLLOCK, kVkScroll, 0x46, false},
    {SDL_SCANCODE_PAUSE, kVkPause, 0x45, false},
    {SDL_SCANCODE_INSERT, kVkInsert, 0x52, true},
    {SDL_SCANCODE_HOME, kVkHome, 0x47, true},
    {SDL_SCANCODE_PAGEUP, kVkPrior, 0x49, true},
    {SDL_SCANCODE_DELETE, kVkDelete, 0x53, true},
    {SDL_SCANCODE_END, kVkEnd, 0x4F, true},
    {SDL_SCANCODE_PAGEDOWN, kVkNext, 0x51, true},
    {SDL_SCANCODE_RIGHT, kVkRight, 0x4D, true},
    {SDL_SCANCODE_LEFT, kVkLeft, 0x4B, true},
    {SDL_SCANCODE_DOWN, kVkDown, 0x50, true},
    {SDL_SCANCODE_UP, kVkUp, 0x48, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, kVkNumLock, 0x45, true},
    {SDL_SCANCODE_KP_DIVIDE, kVkDivide, 0x35, true},
    {SDL_SCANCODE_KP_MULTIPLY, kVkMultiply, 0x37, false},
    {SDL_SCANCODE_KP_MINUS, kVkSubtract, 0x4A, false},
    {SDL_SCANCODE_KP_PLUS, kVkAdd, 0x4E, false},
    {SDL_SCANCODE_KP_ENTER, kVkReturn, 0x1C, true},
    {SDL_SCANCODE_KP_1, 0x61, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x62, 0x50, false},
    {SDL_SCANCODE_KP_3, 0x63, 0x51, false},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B, false},
    {SDL_SCANCODE_KP_5, 0x65, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D, false},
    {SDL_SCANCODE_KP_7, 0x67, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x68, 0x48, false},
    {SDL_SCANCODE_KP_9, 0x69, 0x49, false},
    {SDL_SCANCODE_KP_0, 0x60, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, kVkDecimal, 0x53, false},
    {SDL_SCANCODE_CLEAR, kVkClear, 0x4C, false},
    {SDL_SCANCODE_APPLICATION, kVkApps, 0x5D, true},
    {SDL_SCANCODE_LCTRL, kVkLControl, 0x1D, false},
    {SDL_SCANCODE_LSHIFT, kVkLShift, 0x2A, false},
    {SDL_SCANCODE_LALT, kVkLMenu, 0x38, false},
    {SDL_SCANCODE_LGUI, kVkLWin, 0x5B, true},
    {SDL_SCANCODE_RCTRL, kVkRControl, 0x1D, true},
    {SDL_SCANCODE_RSHIFT, kVkRShift, 0x36, false},
    {SDL_SCANCODE_RALT, kVkRMenu, 0x38, true},
    {SDL_SCANCODE_RGUI, kVkRWin, 0x5C, true},
};

// Null for a key that is not in the table, which leaves translateSdlKey with only the symbol to go
// by.
const KeyRow* rowOfScancode(SDL_Scancode scancode) {
    for (const KeyRow& row : kKeys) {
        if (row.scancode == scancode) {
            return &row;
        }
    }
    return nullptr;
}

// Codes outside the table read as not held, so callers may pass any number.
bool isHeldIn(const std::array<std::atomic<bool>, 256>& table, int virtualKey) {
    return virtualKey >= 0 && virtualKey < 256 && table[virtualKey].load();
}

// The neutral modifiers have no entry of their own that is read here; each is down when either
// side is. Holding only the right Shift therefore reports both kVkRShift and kVkShift.
int16_t stateIn(const std::array<std::atomic<bool>, 256>& table, int virtualKey) {
    bool down = false;
    switch (virtualKey) {
    case kVkShift:
        down = isHeldIn(table, kVkLShift) || isHeldIn(table, kVkRShift);
        break;
    case kVkControl:
        down = isHeldIn(table, kVkLControl) || isHeldIn(table, kVkRControl);
        break;
    case kVkMenu:
        down = isHeldIn(table, kVkLMenu) || isHeldIn(table, kVkRMenu);
        break;
    default:
        down = isHeldIn(table, virtualKey);
        break;
    }
    // The top bit means held, which makes the 16-bit result negative. The low bit, a toggle state
    // in Win32, is never set.
    return down ? static_cast<int16_t>(0x8000) : 0;
}

} // namespace

// Shows input still waiting in the queue. If Shift is released while an earlier click is unread,
// this already says up, while getKeyState says down until the release message is taken.
int16_t getAsyncKeyState(int virtualKey) {
    return stateIn(gHeld, virtualKey);
}

int16_t getKeyState(int virtualKey) {
    return stateIn(gHeldAtMessage, virtualKey);
}

// Starts from the key's position and then lets the layout's symbol replace the virtual key. On a
// French layout the key at the Q position has the symbol a, so the result is virtual key 0x41 with
// scan code 0x10. The virtual key stays 0 when neither the table nor the symbol knows the key.
KeyTranslation translateSdlKey(SDL_Scancode scancode, SDL_Keycode symbol) {
    KeyTranslation result;
    if (const KeyRow* row = rowOfScancode(scancode)) {
        result = {row->virtualKey, row->scanCode, row->extended};
    }
    // Letters and digits follow the layout's symbol; the scan code stays the position's.
    if (symbol >= SDLK_a && symbol <= SDLK_z) {
        result.virtualKey = kVkA + static_cast<int>(symbol - SDLK_a);
    } else if (symbol >= SDLK_0 && symbol <= SDLK_9 &&
               (scancode < SDL_SCANCODE_KP_DIVIDE || scancode > SDL_SCANCODE_KP_PERIOD)) {
        result.virtualKey = kVk0 + static_cast<int>(symbol - SDLK_0);
    }
    return result;
}

// A neutral modifier maps to its left key, since the table lists only the two sides.
SDL_Scancode sdlScancodeOfVirtualKey(int virtualKey) {
    switch (virtualKey) {
    case kVkShift:
        return SDL_SCANCODE_LSHIFT;
    case kVkControl:
        return SDL_SCANCODE_LCTRL;
    case kVkMenu:
        return SDL_SCANCODE_LALT;
    default:
        break;
    }
    // The first matching row wins: kVkReturn gives the main Return key because its row stands
    // before the keypad's Enter.
    for (const KeyRow& row : kKeys) {
        if (row.virtualKey == virtualKey) {
            return row.scancode;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Expects the side-specific code for Shift, Ctrl and Alt; a neutral one would be stored where
// stateIn never looks. Codes outside the table are ignored.
void setKeyHeld(int virtualKey, bool held) {
    if (virtualKey >= 0 && virtualKey < 256) {
        gHeld[virtualKey].store(held);
    }
}

namespace {
// Only one typing key is remembered, the one pressed last; 0 means none.
std::atomic<int> gTypingKey{0};
std::atomic<intptr_t> gTypingLParam{0};
} // namespace

void noteTypingKeyDown(int virtualKey, intptr_t lParam) {
    gTypingKey.store(virtualKey);
    gTypingLParam.store(lParam);
}

void noteTypingKeyUp(int virtualKey) {
    // Only the remembered key's release clears the pair. With A pressed, then B, then A released,
    // B's lParam stays for the characters B is still typing.
    if (gTypingKey.load() == virtualKey) {
        gTypingKey.store(0);
        gTypingLParam.store(0);
    }
}

intptr_t typingKeyLParam() {
    const intptr_t lParam = gTypingLParam.load();
    // 0 can stand for no key because translateKey always sets the repeat count bit in the lParam
    // it notes.
    return lParam != 0 ? lParam : 1;
}

// Clears both tables and the typing key together, so no reader still sees a key as held. It queues
// no key-up messages, and key or button messages still waiting can set gHeldAtMessage again when
// they are taken.
void releaseAllKeys() {
    gTypingKey.store(0);
    gTypingLParam.store(0);
    for (auto& key : gHeld) {
        key.store(false);
    }
    for (auto& key : gHeldAtMessage) {
        key.store(false);
    }
}

// Brings gHeldAtMessage up to date with one message. It has to see the input messages in the order
// they leave the queue, or getKeyState would pair a message with the wrong modifiers.
void noteInputMessageTaken(unsigned message, uintptr_t wParam, intptr_t lParam) {
    auto set = [](int virtualKey, bool held) { gHeldAtMessage[static_cast<size_t>(virtualKey)].store(held); };
    switch (message) {
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmKeyUp:
    case kWmSysKeyUp: {
        const bool down = message == kWmKeyDown || message == kWmSysKeyDown;
        // The mask also keeps the index within the 256 entries, which the set helper does not
        // check itself.
        int virtualKey = static_cast<int>(wParam & 0xFF);
        const bool extended = (lParam & (1 << 24)) != 0;
        const int scan = static_cast<int>((lParam >> 16) & 0xFF);
        // The message names the side-neutral key; the scan code and extended bit tell the side.
        if (virtualKey == kVkShift) {
            // The two Shift keys have different scan codes (0x2A and 0x36) and neither is
            // extended, so the code decides. The Ctrl keys share 0x1D and the Alt keys share 0x38,
            // so for them the extended bit decides. An lParam of 0xC0360001 with kVkShift thus
            // releases kVkRShift.
            virtualKey = scan == 0x36 ? kVkRShift : kVkLShift;
        } else if (virtualKey == kVkControl) {
            virtualKey = extended ? kVkRControl : kVkLControl;
        } else if (virtualKey == kVkMenu) {
            virtualKey = extended ? kVkRMenu : kVkLMenu;
        }
        set(virtualKey, down);
        break;
    }
    // A double click replaces the second press message, so it has to count as a press; otherwise
    // the button would read as up during that click.
    case kWmLButtonDown:
    case kWmLButtonDblClk:
        set(kVkLButton, true);
        break;
    case kWmLButtonUp:
        set(kVkLButton, false);
        break;
    case kWmRButtonDown:
    case kWmRButtonDblClk:
        set(kVkRButton, true);
        break;
    case kWmRButtonUp:
        set(kVkRButton, false);
        break;
    case kWmMButtonDown:
    case kWmMButtonDblClk:
        set(kVkMButton, true);
        break;
    case kWmMButtonUp:
        set(kVkMButton, false);
        break;
    // Other messages, such as characters and pointer moves, leave the table as it is.
    default:
        break;
    }
}

} // namespace Platform
