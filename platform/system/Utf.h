#pragma once
// UTF-8 and UTF-16 conversions shared by every layer that talks to files, SDL or the user.
#include <cstdint>
#include <string>

namespace Platform {

// Appends the UTF-8 bytes of one code point to any container of bytes with push_back.
template <class Bytes> void appendUtf8(Bytes& out, uint32_t cp) {
    using Byte = typename Bytes::value_type;
    if (cp < 0x80) {
        out.push_back(static_cast<Byte>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<Byte>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<Byte>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<Byte>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<Byte>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<Byte>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<Byte>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | (cp & 0x3F)));
    }
}

// Reads the code point at text[i] and moves i past it: a surrogate pair is combined, a lone
// surrogate comes back as it stands (callers decide what it becomes).
inline uint32_t nextUtf16(const std::u16string& text, size_t& i) {
    uint32_t cp = text[i++];
    if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00u);
    return cp;
}

// Lone surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& text);
// Malformed sequences, surrogates and values past U+10FFFF are skipped.
std::u16string utf8ToUtf16(const std::string& text);

} // namespace Platform
