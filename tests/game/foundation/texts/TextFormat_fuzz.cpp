// Any game text with any numbers: the formatters never read a number they were not given,
// never run past the text, and the checked form gives either the whole filling or the text
// as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/foundation/texts/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first bytes choose the numbers: a count (0 to 3), then per number a kind byte and
    // four value bytes; the rest is the text, two bytes a character.
    if (size < 1)
        return 0;
    const size_t count = data[0] % 4;
    size_t at = 1;
    int ints[3] = {0, 0, 0};
    float floats[3] = {0.0f, 0.0f, 0.0f};
    bool isFloat[3] = {false, false, false};
    for (size_t n = 0; n < count; ++n) {
        if (at + 5 > size)
            return 0;
        isFloat[n] = (data[at] & 1) != 0;
        std::memcpy(&ints[n], data + at + 1, 4);
        std::memcpy(&floats[n], data + at + 1, 4);
        at += 5;
    }
    std::u16string format;
    for (; at + 1 < size; at += 2)
        format += static_cast<char16_t>(data[at] | (data[at + 1] << 8));

    auto number = [&](size_t n) { return isFloat[n] ? CTextNumber(floats[n]) : CTextNumber(ints[n]); };
    std::u16string out;
    bool filled = false;
    switch (count) {
    case 0:
        filled = FormatGameText(format, {}, out);
        break;
    case 1:
        filled = FormatGameText(format, {number(0)}, out);
        break;
    case 2:
        filled = FormatGameText(format, {number(0), number(1)}, out);
        break;
    default:
        filled = FormatGameText(format, {number(0), number(1), number(2)}, out);
        break;
    }
    // A filled text grows by at most a bounded number of characters per number.
    if (!filled && out != format)
        std::abort();
    if (filled && out.size() > format.size() + 64 * count)
        std::abort();
    const std::u16string loose = FormatTextNumbers(format, {ints[0], ints[1], ints[2]});
    if (loose.size() > format.size() + 12 * 3)
        std::abort();
    return 0;
}
