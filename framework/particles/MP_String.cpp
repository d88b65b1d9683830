/*
 * Cuts substrings with bounds checks and turns null text into an empty string.
 */
#include "framework/particles/MP_String.h"

#include <algorithm>

MP_String::MP_String(const char* text) : text_(text ? text : "") {}

MP_String& MP_String::operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
}

MP_String MP_String::Mid(int index, int length) const {
    MP_String part;
    if (index < 0 || length <= 0 || index >= Length())
        return part;
    part.text_ = text_.substr(static_cast<size_t>(index), static_cast<size_t>(length));
    return part;
}

// The argument is an inclusive index: Left(2) of "smoke" gives "smo", and Left(-1) gives an empty
// string.
MP_String MP_String::Left(int last) const {
    return Mid(0, std::min(last + 1, Length()));
}
