/*
 * Turns wide text from the resources file into an int or into UTF-8.
 */
#include "framework/resources/ResourceText.h"

#include <climits>
#include <cstdint>

#include "platform/system/Utf.h"

namespace Ruba {

int ResourceAtoi(const std::u16string& text, bool* overflow) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    bool over = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (!over) {
            value = value * 10 + (text[i] - u'0');
            // Lets a magnitude of INT_MAX + 1 through, because "-2147483648" needs it; the same
            // digits without the minus are caught by the range check below. Once over is set,
            // further digits are consumed but no longer added, so value cannot overflow however
            // long the number is.
            if (value > static_cast<int64_t>(INT_MAX) + 1)
                over = true;
        }
    }
    if (negative)
        value = -value;
    if (over || value > INT_MAX || value < INT_MIN) {
        over = true;
        value = negative ? INT_MIN : INT_MAX;
    }
    if (overflow)
        *overflow = over;
    return static_cast<int>(value);
}

std::string ResourceTextUtf8(const std::u16string& text) {
    return Platform::utf16ToUtf8(text);
}

} // namespace Ruba
