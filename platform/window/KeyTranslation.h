#pragma once
// SDL's keys as virtual keys and scan codes, and back; for the window layer's own files.
#include <cstdint>

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

namespace Platform {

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

// The key whose press types the characters that follow (SDL reports text apart from keys):
// its key-down lParam, kept from its press to its release. Characters typed meanwhile carry
// it, so that they name the key's scan code like Return and Escape do; text that no key
// typed (pasted or composed) carries a bare repeat count of 1.
void noteTypingKeyDown(int virtualKey, intptr_t lParam);
void noteTypingKeyUp(int virtualKey);
intptr_t typingKeyLParam();

} // namespace Platform
