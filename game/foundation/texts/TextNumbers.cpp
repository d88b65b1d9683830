/*
 * Parses numbers from file text and holds them within the target type's range. Both integer
 * readers share the ParseInt template, which works on a pointer range so that 8-bit and 16-bit
 * text follow the same rules. The float readers go through strtod and limit its result.
 */
#include "game/foundation/texts/TextNumbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool IsCSpace(unsigned c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int ClampToInt(long long value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Sign and digits with saturation; the characters come from any string type.
template <class Char> int ParseInt(const Char* p, const Char* end) {
    while (p < end && IsCSpace(static_cast<unsigned>(*p)))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        // Digits stop adding up once the value is past 2147483648, so it never exceeds 21474836489
        // and long long cannot overflow. The extra 1 lets "-2147483648" come out exact.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (*p - '0');
    }
    return ClampToInt(negative ? -value : value);
}

} // namespace

int AtoI(const char* text) {
    if (!text)
        return 0;
    const char* end = text;
    while (*end)
        ++end;
    return ParseInt(text, end);
}

int AtoI(const std::string& text) {
    // Going through c_str() means an embedded zero character ends the number.
    return AtoI(text.c_str());
}

int AtoIW(const std::u16string& text) {
    return ParseInt(text.data(), text.data() + text.size());
}

float AtoF(const char* text) {
    if (!text)
        return 0.0f;
    const double value = std::strtod(text, nullptr);
    // Tested first, because a not-a-number fails both range comparisons below and would reach the
    // cast.
    if (std::isnan(value))
        return 0.0f;
    // Infinity, from an "inf" word or an overflowing number, is caught here too.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

float AtoF(const std::string& text) {
    return AtoF(text.c_str());
}
