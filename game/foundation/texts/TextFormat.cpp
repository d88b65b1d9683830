#include "game/foundation/texts/TextFormat.h"

#include <string>

std::u16string FormatTextNumbers(const std::u16string& format, std::initializer_list<int> numbers) {
    std::u16string out;
    out.reserve(format.size() + 8 * numbers.size());
    auto next = numbers.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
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
            out += c;
        }
    }
    return out;
}
