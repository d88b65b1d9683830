#include "game/screens/profiles/ProfileNameRules.h"

#include <algorithm>

namespace {

bool IsNeverAllowed(char16_t c) {
    return c < 32 || (c >= 127 && c <= 159) || c == u'^' || c == 0x2028 || c == 0x2029 ||
           (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF;
}

std::u16string BuildDefaultCharacters() {
    std::u16string set;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        set.push_back(c);
    for (char16_t c = u'a'; c <= u'z'; ++c)
        set.push_back(c);
    for (char16_t c = u'0'; c <= u'9'; ++c)
        set.push_back(c);
    set += u" -_.";
    for (char16_t c = 0xC0; c <= 0xFF; ++c) {
        if (c != 0xD7 && c != 0xF7)
            set.push_back(c);
    }
    return set;
}

} // namespace

const std::u16string& DefaultProfileNameCharacters() {
    static const std::u16string set = BuildDefaultCharacters();
    return set;
}

bool IsProfileNameCharacter(const std::u16string& allowed, char16_t character) {
    if (IsNeverAllowed(character))
        return false;
    const std::u16string& set = allowed.empty() ? DefaultProfileNameCharacters() : allowed;
    return set.find(character) != std::u16string::npos;
}

bool IsConfirmableProfileName(const std::u16string& allowed, const std::u16string& name) {
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c == u' '; }))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char16_t c) { return IsProfileNameCharacter(allowed, c); });
}
