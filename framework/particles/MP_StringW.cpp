/*
 * Holds 16-bit text; 8-bit sources all pass through convert, which steps through the bytes with
 * mbrtoc16, and null text becomes empty.
 */
#include "framework/particles/MP_StringW.h"

#include <cstring>
#include <cuchar>
#include <cwchar>

std::u16string MP_StringW::convert(const char* text, size_t length) {
    std::u16string out;
    if (text == nullptr)
        return out;
    std::mbstate_t state{};
    size_t pos = 0;
    while (pos < length) {
        char16_t unit = 0;
        const size_t used = std::mbrtoc16(&unit, text + pos, length - pos, &state);
        // -1 means an invalid sequence and -2 an incomplete one at the end; either discards
        // everything converted so far.
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2))
            return std::u16string();
        if (used == static_cast<size_t>(-3)) {
            out.push_back(unit); // the second half of a surrogate pair
            continue;
        }
        // A null character ends the text and is not stored.
        if (used == 0)
            break;
        out.push_back(unit);
        pos += used;
    }
    return out;
}

// A byte that only begins a multibyte character is incomplete, so it gives an empty string.
MP_StringW::MP_StringW(char c) : text_(convert(&c, 1)) {}

MP_StringW::MP_StringW(const char* text) : text_(convert(text, text ? std::strlen(text) : 0)) {}

MP_StringW::MP_StringW(const char16_t* text) : text_(text ? text : u"") {}

MP_StringW& MP_StringW::operator=(const char16_t* text) {
    text_ = text ? text : u"";
    return *this;
}

MP_StringW& MP_StringW::operator=(const char* text) {
    text_ = convert(text, text ? std::strlen(text) : 0);
    return *this;
}

MP_StringW& MP_StringW::operator+=(const MP_StringW& other) {
    text_ += other.text_;
    return *this;
}
