#pragma once
// Polled key state (virtual keys); SDL's keys are translated inside the window layer
// (KeyTranslation.h).
#include <cstdint>

namespace Platform {

// High bit (0x8000) set while the key or mouse button is held. Side-neutral keys (shift,
// control, alt) are held while either side is.
int16_t getAsyncKeyState(int virtualKey);
// The same as of the last input message taken off the queue: what a procedure handling that
// message should see, even when later input is already waiting.
int16_t getKeyState(int virtualKey);

// Key state bookkeeping of the event translation (and the test seam that clears it).
void setKeyHeld(int virtualKey, bool held);
void noteInputMessageTaken(unsigned message, uintptr_t wParam, intptr_t lParam);
void releaseAllKeys();

} // namespace Platform
