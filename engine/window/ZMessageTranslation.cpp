/*
 * Translates one window message into the zero, one or two input events the application receives.
 * The main switch builds the message's own event; a character byte or a press may be put ahead of
 * it, and the array order is the delivery order. Nothing is kept between calls: the pointer
 * position and key lookup come from the caller.
 */
#include "engine/window/ZMessageTranslation.h"

#include "platform/window/WindowConstants.h"

namespace ZMessageTranslation {

using namespace Platform;

namespace {

int engineKeyOf(KeyLookup keyLookup, uintptr_t virtualKey) {
    // The range test comes before the cast to int, so an oversized wParam cannot be narrowed into
    // some other key's code.
    if (keyLookup == nullptr || virtualKey > 0xFFFF)
        return kZNoEngineKey;
    return keyLookup(static_cast<int>(virtualKey));
}

} // namespace

ZEvent eventFromMessage(unsigned message, uintptr_t wParam, intptr_t lParam, int pointerX, int pointerY,
                        KeyLookup keyLookup) {
    ZEvent event;
    event.engineKey = kZNoEngineKey;
    switch (message) {
    case kWmActivate: {
        // The high word tells whether the window is minimized; left in, it would keep the state
        // from matching.
        const unsigned state = static_cast<unsigned>(wParam & 0xFFFF);
        if (state == kWaActive || state == kWaClickActive)
            event.kind = kZEventActivated;
        else if (state == kWaInactive)
            event.kind = kZEventDeactivated;
        break;
    }
    case kWmContextMenu:
        event.kind = kZEventContextMenu;
        break;
    case kWmKeyDown:
    case kWmSysKeyDown:
        // Return pressed with Alt arrives as a SYS key message and gets its own kind; plain Return
        // stays an ordinary key down. Both still carry the key fields below.
        event.kind = (message == kWmSysKeyDown && wParam == static_cast<uintptr_t>(kVkReturn))
                         ? kZEventAltEnter
                         : kZEventKeyDown;
        event.virtualKey = static_cast<int32_t>(wParam);
        event.engineKey = engineKeyOf(keyLookup, wParam);
        // Bits 16 to 23 of lParam hold the scan code: 0x001E0001 gives 0x1E.
        event.keyCode = static_cast<uint8_t>((static_cast<uintptr_t>(lParam) >> 16) & 0xFF);
        break;
    case kWmKeyUp:
        event.kind = kZEventKeyUp;
        event.virtualKey = static_cast<int32_t>(wParam);
        event.engineKey = engineKeyOf(keyLookup, wParam);
        // Unlike key down, this is the virtual key's low byte, so the two keyCode values of one
        // key cannot be compared.
        event.keyCode = static_cast<uint8_t>(wParam & 0xFF);
        break;
    case kWmChar:
        event.kind = kZEventCharacter;
        event.character = static_cast<int32_t>(wParam);
        break;
    case kWmMouseMove:
        event.kind = kZEventMove;
        break;
    case kWmLButtonDown:
    case kWmRButtonDown:
    case kWmMButtonDown:
        event.kind = kZEventButtonDown;
        event.button = message == kWmLButtonDown   ? kZButtonLeft
                       : message == kWmRButtonDown ? kZButtonRight
                                                   : kZButtonMiddle;
        break;
    case kWmLButtonUp:
    case kWmRButtonUp:
    case kWmMButtonUp:
        event.kind = kZEventButtonUp;
        event.button = message == kWmLButtonUp   ? kZButtonLeft
                       : message == kWmRButtonUp ? kZButtonRight
                                                 : kZButtonMiddle;
        break;
    case kWmLButtonDblClk:
    case kWmRButtonDblClk:
    case kWmMButtonDblClk:
        event.kind = kZEventDoubleClick;
        event.button = message == kWmLButtonDblClk   ? kZButtonLeft
                       : message == kWmRButtonDblClk ? kZButtonRight
                                                     : kZButtonMiddle;
        break;
    case kWmMouseWheel:
        event.kind = kZEventWheel;
        // The signed cast restores the direction: a high word of 0xFF88 becomes -120, one notch
        // towards the user.
        event.wheelDelta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
        break;
    default:
        // Resizing, minimum size, dropped files, WM_SYSKEYUP and everything else: no event.
        break;
    }
    // Filled in even when the kind stays 0, so callers must test the kind, not the message.
    event.message = message;
    // Values outside the 16-bit range wrap: 40000 becomes -25536.
    event.x = static_cast<int16_t>(pointerX);
    event.y = static_cast<int16_t>(pointerY);
    event.messageLParam = static_cast<int32_t>(lParam);
    return event;
}

bool characterByteEvent(unsigned message, uintptr_t wParam, ZEvent& event) {
    if (message != kWmChar || wParam >= 256)
        return false;
    // Starting from a blank event leaves message and position at 0. When the function returns
    // false, the caller's event is untouched.
    event = ZEvent{};
    event.kind = kZEventCharacterByte;
    event.engineKey = kZNoEngineKey;
    event.keyCode = static_cast<uint8_t>(wParam);
    return true;
}

ZEvent pressAheadOfDoubleClick(const ZEvent& doubleClick) {
    // The copy keeps the button and position, and its message field still names the double click.
    ZEvent press = doubleClick;
    press.kind = kZEventButtonDown;
    return press;
}

int eventsForMessage(unsigned message, uintptr_t wParam, intptr_t lParam, int pointerX, int pointerY,
                     KeyLookup keyLookup, ZEvent (&events)[2]) {
    int count = 0;
    ZEvent byte;
    // Character 65 gives kind 5 and then kind 50; character 0x20AC gives kind 50 alone.
    if (characterByteEvent(message, wParam, byte))
        events[count++] = byte;
    const ZEvent event = eventFromMessage(message, wParam, lParam, pointerX, pointerY, keyLookup);
    // Double clicks and character bytes come from different messages, so the two extra events
    // never meet and the array of two is enough.
    if (event.kind == kZEventDoubleClick)
        events[count++] = pressAheadOfDoubleClick(event);
    if (event.kind != kZEventNone)
        events[count++] = event;
    return count;
}

} // namespace ZMessageTranslation
