/*
 * Turns a text file into 16-bit characters in memory and hands them out one at a time. Open reads
 * the raw bytes and passes them to OpenBytes, which picks the decoding from the signature and then
 * folds CR LF while filling mText. Get walks mText through mPosition. Both are reset before
 * anything can fail, so a failed Open leaves an empty text that is at its end.
 */
#include "game/foundation/texts/CWideTextFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "framework/util/FileUtils.h"

namespace {

// One code point from UTF-8; malformed bytes become U+FFFD one byte at a time.
uint32_t DecodeUtf8(const std::string& bytes, size_t& i) {
    // Needs i < bytes.size(). i moves past the lead byte before any check, so a bad sequence costs
    // one byte and the caller's loop still advances.
    const unsigned char lead = static_cast<unsigned char>(bytes[i++]);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    if (i + static_cast<size_t>(extra) > bytes.size())
        return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return 0xFFFD;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and then
        // 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Moved on only after every continuation byte has passed, so a byte that breaks a sequence is
    // decoded again as a lead.
    i += static_cast<size_t>(extra);
    // i is already past the whole sequence here, so an encoded surrogate or a value above 0x10FFFF
    // gives a single U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

} // namespace

bool CWideTextFile::Open(const std::string& path) {
    mText.clear();
    mPosition = 0;
    std::error_code error;
    const std::filesystem::path native(NativePath(path));
    if (!std::filesystem::is_regular_file(native, error))
        return false;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const uintmax_t size = std::filesystem::file_size(native, error);
    if (error || size > kMaxSize)
        return false;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file)
        return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    const size_t got = size ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    std::fclose(file);
    // After a short read only the bytes that arrived are decoded, not the zero fill behind them.
    bytes.resize(got);
    OpenBytes(bytes);
    return true;
}

void CWideTextFile::OpenBytes(const std::string& bytes) {
    mText.clear();
    mPosition = 0;
    std::u16string decoded;
    auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        for (size_t i = 3; i < bytes.size();) {
            uint32_t cp = DecodeUtf8(bytes, i);
            if (cp >= 0x10000) {
                // Beyond 16 bits a code point needs a surrogate pair: 0x1F600 less 0x10000 is
                // 0xF600, which gives 0xD83D and 0xDE00.
                cp -= 0x10000;
                decoded.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
                decoded.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            } else {
                decoded.push_back(static_cast<char16_t>(cp));
            }
        }
    } else {
        // Without a signature the bytes are taken as little-endian from the first one on.
        bool bigEndian = false;
        size_t start = 0;
        if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
            start = 2;
        } else if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
            start = 2;
            bigEndian = true;
        }
        // A last odd byte is no character and is dropped.
        for (size_t i = start; i + 1 < bytes.size(); i += 2) {
            const unsigned unit =
                bigEndian ? (byteAt(i) << 8 | byteAt(i + 1)) : (byteAt(i) | byteAt(i + 1) << 8);
            decoded.push_back(static_cast<char16_t>(unit));
        }
    }
    mText.reserve(decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        // Only the CR is skipped; the LF is added on the next turn. A CR with no LF after it
        // stays.
        if (decoded[i] == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n')
            continue;
        mText.push_back(decoded[i]);
    }
}

int CWideTextFile::Get() {
    if (mPosition >= mText.size())
        return -1;
    // A char16_t widens to 0 to 65535, so no character can be mistaken for the -1 of the end.
    return mText[mPosition++];
}
