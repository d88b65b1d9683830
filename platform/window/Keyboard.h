#pragma once
// Polled key state and the translation of SDL keys to virtual keys and scan codes.
#include <cstdint>

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

namespace Platform {

// High bit (0x8000) set while the key or mouse button is held. Side-neutral keys (shift,
// control, alt) are held while either side is.
int16_t getAsyncKeyState(int virtualKey);
// The same as of the last input message taken off the queue: what a procedure handling that
// message should see, even when later input is already waiting.
int16_t getKeyState(int virtualKey);

struct KeyTranslation {
    int virtualKey = 0; // 0 when SDL's key has no virtual key
    int scanCode = 0;   // the PC keyboard's set-1 scan code
    bool extended = false;
};

// The virtual key and scan code of an SDL key; letters and digits follow the key's symbol so
// that the layout is respected, everything else its position.
KeyTranslation translateSdlKey(SDL_Scancode scancode, SDL_Keycode symbol);
// The SDL key at the position of a virtual key (for input injection); unknown when none.
SDL_Scancode sdlScancodeOfVirtualKey(int virtualKey);

// Key state bookkeeping of the event translation (and the test seam that clears it).
void setKeyHeld(int virtualKey, bool held);
void noteInputMessageTaken(unsigned message, uintptr_t wParam, intptr_t lParam);
void releaseAllKeys();

} // namespace Platform
