/*
 * Fills numbers into UTF-16 texts by scanning for '%' and taking the numbers strictly in order.
 * FormatTextNumbers is lenient and leaves what it cannot fill as written. FormatGameText is all or
 * nothing: it builds a separate result and gives back the original text at the first mismatch.
 * Only fixed format strings reach snprintf there, never the text itself.
 */
#include "game/foundation/texts/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

std::u16string FormatTextNumbers(const std::u16string& format, std::initializer_list<int> numbers) {
    std::u16string out;
    out.reserve(format.size() + 8 * numbers.size());
    auto next = numbers.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        // A '%' that ends the text has no form letter and is copied like any other character.
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const char16_t form = format[i + 1];
        if (form == u'%') {
            out += u'%';
            ++i;
        } else if ((form == u'i' || form == u'd') && next != numbers.end()) {
            for (const char digit : std::to_string(*next++))
                out += static_cast<char16_t>(digit);
            ++i;
        } else {
            // Only the '%' is copied; the character after it goes through the loop as ordinary
            // text on the next turn.
            out += c;
        }
    }
    return out;
}

namespace {

void AppendAscii(std::u16string& out, const char* text) {
    for (; *text != '\0'; ++text)
        out += static_cast<char16_t>(static_cast<unsigned char>(*text));
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

bool FormatGameText(const std::u16string& format, std::initializer_list<CTextNumber> numbers,
                    std::u16string& out) {
    std::u16string result;
    result.reserve(format.size() + 16 * numbers.size());
    auto next = numbers.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            result += format[i];
            continue;
        }
        // at looks ahead through the conversion while i stays on the '%'; i catches up once the
        // conversion is complete.
        size_t at = i + 1;
        if (at < format.size() && format[at] == u'%') {
            result += u'%';
            i = at;
            continue;
        }
        bool zeroFill = false;
        int width = 0;
        int precision = -1;
        // The zero flag is read before the width: "%02d" gives zeroFill and width 2, so 5 becomes
        // "05".
        if (at < format.size() && format[at] == u'0') {
            zeroFill = true;
            ++at;
        }
        // The width is a single digit. In "%12d" the 2 is then taken as the conversion letter, and
        // the text is rejected.
        if (at < format.size() && IsDigit(format[at]) && format[at] != u'0') {
            width = format[at] - u'0';
            ++at;
        }
        // With any other character after the '.', at stays on the '.', which no conversion below
        // accepts.
        if (at + 1 < format.size() && format[at] == u'.' && format[at + 1] >= u'0' &&
            format[at + 1] <= u'6') {
            precision = format[at + 1] - u'0';
            at += 2;
        }
        if (at >= format.size() || next == numbers.end()) {
            out = format;
            return false;
        }
        const char16_t conversion = format[at];
        // Large enough for every case: a width is at most 9, and the longest float, with a sign,
        // 16 digits, a point and 6 places, takes 24 characters.
        char buffer[64];
        if ((conversion == u'd' || conversion == u'i') && precision < 0 && !next->IsFloat()) {
            std::snprintf(buffer, sizeof buffer, zeroFill ? "%0*d" : "%*d", width, next->GetInt());
        } else if (conversion == u'f' && !zeroFill) {
            double value = next->IsFloat() ? static_cast<double>(next->GetFloat()) : next->GetInt();
            // An infinite, not-a-number or very large value is written as 0, which keeps the
            // output length bounded.
            if (!std::isfinite(value) || std::fabs(value) > 1e15)
                value = 0.0; // no data can make the text grow without end
            std::snprintf(buffer, sizeof buffer, "%*.*f", width, precision < 0 ? 6 : precision, value);
        } else {
            out = format;
            return false;
        }
        AppendAscii(result, buffer);
        ++next;
        i = at;
    }
    // Numbers left over mean the text and its caller disagree, so this counts as a mismatch too.
    if (next != numbers.end()) {
        out = format;
        return false;
    }
    // out is written only once the outcome is known, so a half-filled text never reaches the
    // caller.
    out = std::move(result);
    return true;
}
