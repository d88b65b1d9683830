/*
 * Carries text between callers that use Latin-1 bytes and SDL's UTF-8 clipboard. Each call checks
 * anew whether SDL's video runs: if so the text is converted and goes through SDL, otherwise it is
 * kept unconverted in gText under gMutex.
 */
#include "platform/window/Clipboard.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "platform/window/WindowInternals.h"

namespace Platform {
namespace {

// Without SDL's video (a program that never opened a window) the text stays in the process.
std::mutex gMutex;
std::string gText;
// Separate from gText so that an empty string, once set, still counts as text.
bool gHasText = false;

bool sdlClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string latin1ToUtf8(const std::string& latin1) {
    std::u16string wide;
    wide.reserve(latin1.size());
    for (char c : latin1) {
        // Where char is signed, 0xE9 would widen to 0xFFE9 without the step through unsigned char.
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    // Latin-1 bytes equal the first 256 code points, so widening was all the decoding needed.
    return WindowDetail::utf16ToUtf8(wide);
}

std::string utf8ToLatin1(const std::string& utf8) {
    const std::u16string wide = WindowDetail::utf8ToUtf16(utf8);
    std::string out;
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
            ++i; // one character outside Latin-1, written as two units
            out.push_back('?');
        } else {
            out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
        }
    }
    return out;
}

} // namespace

bool setClipboardText(const std::string& latin1) {
    if (sdlClipboard()) {
        return SDL_SetClipboardText(latin1ToUtf8(latin1).c_str()) == 0;
    }
    std::lock_guard<std::mutex> guard(gMutex);
    gText = latin1;
    gHasText = true;
    return true;
}

std::string clipboardText() {
    if (sdlClipboard()) {
        char* text = SDL_GetClipboardText();
        if (text == nullptr) {
            return std::string();
        }
        std::string result = utf8ToLatin1(text);
        // SDL allocated the text and leaves freeing it to the caller.
        SDL_free(text);
        return result;
    }
    std::lock_guard<std::mutex> guard(gMutex);
    return gHasText ? gText : std::string();
}

bool clipboardHasText() {
    if (sdlClipboard()) {
        return SDL_HasClipboardText() == SDL_TRUE;
    }
    std::lock_guard<std::mutex> guard(gMutex);
    return gHasText;
}

} // namespace Platform
