/*
 * Converts whole strings between UTF-8 and UTF-16. Decoding works through one sequence at a time,
 * while the way back takes code points from nextUtf16 and hands them to appendUtf8. Neither
 * direction reports an error.
 */
#include "platform/system/Utf.h"

namespace Platform {

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        size_t length = 0;
        if (b0 < 0x80) {
            cp = b0;
            length = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            length = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            length = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            length = 4;
        } else {
            // A continuation byte or 0xF8 and above cannot start a sequence, so it is stepped over
            // alone.
            ++i;
            continue;
        }
        if (i + length > text.size()) {
            break;
        }
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is dropped, so the byte that broke the sequence gets its own
            // turn: E2 41 42 gives "AB".
            ++i;
            continue;
        }
        i += length;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = nextUtf16(text, i);
        // Pairs are already combined, so a value in this range is a lone surrogate.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace Platform
