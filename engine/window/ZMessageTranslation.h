#pragma once
// The table that turns a window message into an engine input event, without the window's own
// reactions (resizing, activation, pointer visibility), so that the window procedure of every
// back end shares it.
#include <cstdint>

#include "engine/window/ZEvent.h"

namespace ZMessageTranslation {

// Maps a virtual-key code to an engine key id (100 for none).
using KeyLookup = int (*)(int virtualKey);

// The event a message stands for: kind 0 when it makes none. Every such event carries the
// message, its lParam and the pointer position in game coordinates (as 16-bit values).
// Without a key lookup every key event gets engine key 100.
ZEvent eventFromMessage(unsigned message, uintptr_t wParam, intptr_t lParam, int pointerX, int pointerY,
                        KeyLookup keyLookup);

// A character below 256 is first delivered as a character byte (kind 5) that carries only the
// character; false for every other message.
bool characterByteEvent(unsigned message, uintptr_t wParam, ZEvent& event);

// A double click is preceded by a press: the same event as kind 3.
ZEvent pressAheadOfDoubleClick(const ZEvent& doubleClick);

// Everything delivered for one message outside touch mode, in order: at most two events, the
// last being the message's own event. Returns the count.
int eventsForMessage(unsigned message, uintptr_t wParam, intptr_t lParam, int pointerX, int pointerY,
                     KeyLookup keyLookup, ZEvent (&events)[2]);

} // namespace ZMessageTranslation
