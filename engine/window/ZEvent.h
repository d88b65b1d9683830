#pragma once
// The engine's input event: what the window procedure hands to the application for each
// window message it understands, and what the touch-style translation makes up.
#include <cstdint>

// Kinds of input event. 0 means no event.
enum ZEventKind : int32_t {
    kZEventNone = 0,
    kZEventMove = 1,
    kZEventButtonUp = 2,
    kZEventButtonDown = 3,
    kZEventCharacterByte = 5,
    kZEventKeyDown = 6,
    kZEventKeyUp = 7,
    kZEventDoubleClick = 8,
    kZEventWheel = 11,
    kZEventContextMenu = 12,
    kZEventActivated = 13,
    kZEventDeactivated = 14,
    kZEventCharacter = 50,
    kZEventTouch = 100,
    kZEventSecondPress = 106,
    kZEventAltEnter = 200,
};

// Button codes of pointer events.
constexpr int32_t kZButtonNone = 0;
constexpr int32_t kZButtonLeft = 1;
constexpr int32_t kZButtonRight = 2;
constexpr int32_t kZButtonMiddle = 3;

// Phases of a touch event.
constexpr int32_t kZTouchPress = 0;
constexpr int32_t kZTouchDrag = 1;
constexpr int32_t kZTouchRelease = 2;

// The engine key id that stands for "no key".
constexpr int32_t kZNoEngineKey = 100;

struct ZEvent {
    int32_t kind = kZEventNone;
    int32_t x = 0; // pointer position in game coordinates
    int32_t y = 0;
    int32_t button = kZButtonNone;
    int16_t wheelDelta = 0; // 120 per notch, negative towards the user
    uint8_t keyCode = 0;    // scan code (key down), low byte of the virtual key (key up), character (kind 5)
    int32_t virtualKey = 0;
    uint32_t message = 0; // producing window message; 0 in made-up events
    int32_t engineKey = 0;
    int32_t messageLParam = 0;
    int32_t character = 0;
    int32_t touchPhase = 0;
    int32_t touchConstant[3] = {0, 0, 0};
    int32_t touchX = 0;
    int32_t touchY = 0;
    int32_t previousTouchX = 0;
    int32_t previousTouchY = 0;
};

// The application's event callback: true lets the window go on with its own handling of the
// message, false ends the message's handling at once.
using ZEventCallback = bool (*)(const ZEvent* event);
