/*
 * Checks typed characters and whole names against one shared ban, which is tested before the
 * allowed set, so that neither an empty nor a generous set lets a banned character in.
 */
#include "game/screens/profiles/ProfileNameRules.h"

#include <algorithm>

namespace {

bool IsNeverAllowed(char16_t c) {
    // Both halves of a surrogate pair fall in D800 to DFFF, so characters above U+FFFF are refused
    // too.
    return c < 32 || (c >= 127 && c <= 159) || c == u'^' || c == 0x2028 || c == 0x2029 ||
           (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

bool IsProfileNameCharacter(const std::u16string& allowed, char16_t character) {
    if (IsNeverAllowed(character))
        return false;
    return allowed.empty() || allowed.find(character) != std::u16string::npos;
}

bool IsConfirmableProfileName(const std::u16string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), IsNeverAllowed);
}
