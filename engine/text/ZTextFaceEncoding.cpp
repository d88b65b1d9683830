// Character encodings of the text faces: signature detection, decoding forward and backward,
// appending one character and counting.
#include "engine/text/ZTextFace.h"

#include <climits>
#include <cstring>

namespace {

// Reads units of a string that ends at a terminator or, for bounded data, at length units: every
// unit at or past length reads as 0, so no decoding path can touch memory beyond the data.
class UnitReader {
public:
    // The reader keeps the pointer without copying, so the text must outlive it. The length counts
    // units of the encoding, not bytes: 6 bytes of UTF-16 have length 3.
    UnitReader(int encoding, const void* text, int length)
        : mBytes(static_cast<const unsigned char*>(text)), mLength(length), mEncoding(encoding) {}

    // The index counts units, and the multi-byte cases scale it to a byte offset. It is widened to
    // size_t before the multiplication because a large int index times 2 or 4 would overflow.
    uint32_t at(int index) const {
        if (index < 0 || index >= mLength) {
            return 0;
        }
        switch (mEncoding) {
        case ZTextFace::kEncodingAnsi:
        case ZTextFace::kEncodingUtf8:
            return mBytes[index];
        case ZTextFace::kEncodingUtf16:
        case ZTextFace::kEncodingUtf16LE: {
            // Built from single bytes, so the result does not depend on the machine's byte order
            // or on the text's alignment: bytes 3D D8 give 0xD83D.
            const unsigned char* p = mBytes + static_cast<size_t>(index) * 2;
            return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
        }
        case ZTextFace::kEncodingUtf16BE: {
            const unsigned char* p = mBytes + static_cast<size_t>(index) * 2;
            return static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]);
        }
        default: {
            uint32_t unit;
            // Copied rather than read through a uint32_t pointer, because the text may start at an
            // address that is not a multiple of 4.
            std::memcpy(&unit, mBytes + static_cast<size_t>(index) * 4, 4);
            return unit;
        }
        }
    }

private:
    const unsigned char* mBytes;
    int mLength;
    int mEncoding;
};

bool isHighSurrogate(uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
// True for 0x80..0xBF, the bytes whose top two bits are 10.
bool isContinuation(uint32_t b) {
    return (b & 0xC0) == 0x80;
}

// Both halves must already have been tested, since other values would wrap in the subtractions.
// Each half carries ten bits: D83D and DE00 give 0x3D << 10 | 0x200 = 0xF600, plus 0x10000 makes
// 0x1F600.
int combineSurrogates(uint32_t high, uint32_t low) {
    return static_cast<int>(0x10000 + ((high - 0xD800) << 10 | (low - 0xDC00)));
}

// UTF-8 forward from a lead byte; a zero continuation byte ends the string and the position is left on it.
int decodeUtf8Forward(const UnitReader& in, int& position) {
    const uint32_t lead = in.at(position);
    if (lead == 0) {
        return 0;
    }
    // The high bits of the lead byte fix how many bytes follow, and its remaining low bits become
    // the top of the value.
    int trail;
    uint32_t value;
    if (lead < 0x80) {
        ++position;
        return static_cast<int>(lead);
    } else if ((lead & 0xE0) == 0xC0) {
        trail = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        trail = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        trail = 3;
        value = lead & 0x07;
    } else {
        // A stray continuation byte or 0xF8..0xFF stands for itself.
        ++position;
        return static_cast<int>(lead);
    }
    int p = position + 1;
    for (int i = 0; i < trail; ++i, ++p) {
        const uint32_t c = in.at(p);
        // Stopping here keeps the loop from stepping over the terminator. With position left on
        // the zero, the next forward call also returns 0.
        if (c == 0) {
            position = p;
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC starts at 2, becomes 0x82 and ends as
        // 0x20AC.
        value = value << 6 | (c & 0x3F);
    }
    position = p;
    return static_cast<int>(value);
}

// Position does not move when the unit read is 0, so calling again at the end keeps returning 0.
int decodeForward(int encoding, const UnitReader& in, int& position) {
    switch (encoding) {
    case ZTextFace::kEncodingUtf8:
        return decodeUtf8Forward(in, position);
    case ZTextFace::kEncodingUtf16:
    case ZTextFace::kEncodingUtf16LE:
    case ZTextFace::kEncodingUtf16BE: {
        const uint32_t u = in.at(position);
        if (u == 0) {
            return 0;
        }
        ++position;
        // A high surrogate with no low one after it is returned as its own value, and the unit
        // that follows is left for the next call.
        if (isHighSurrogate(u)) {
            const uint32_t v = in.at(position);
            if (isLowSurrogate(v)) {
                ++position;
                return combineSurrogates(u, v);
            }
        }
        return static_cast<int>(u);
    }
    default: { // ANSI and UTF-32: one unit
        const uint32_t u = in.at(position);
        if (u != 0) {
            ++position;
        }
        return static_cast<int>(u);
    }
    }
}

// At the start of the string there is nothing to step back to; a negative position is also brought
// back to 0.
int decodeBackward(int encoding, const UnitReader& in, int& position) {
    if (position <= 0) {
        position = 0;
        return 0;
    }
    switch (encoding) {
    case ZTextFace::kEncodingUtf8: {
        int p = position - 1;
        // Walks back over continuation bytes to the lead byte, stopping at the first unit even if
        // that is a continuation byte too.
        while (p > 0 && isContinuation(in.at(p))) {
            --p;
        }
        // Decoding advances a copy, because position must end on the character's first byte and
        // not behind it. For C3 A9 with position 2, p goes to 0, the result is 0xE9 and position
        // becomes 0.
        int end = p;
        const int c = decodeUtf8Forward(in, end);
        position = p;
        return c;
    }
    case ZTextFace::kEncodingUtf16:
    case ZTextFace::kEncodingUtf16LE:
    case ZTextFace::kEncodingUtf16BE: {
        --position;
        const uint32_t v = in.at(position);
        // A low surrogate that is the very first unit has no partner and is returned alone.
        if (isLowSurrogate(v) && position > 0) {
            const uint32_t u = in.at(position - 1);
            if (isHighSurrogate(u)) {
                --position;
                return combineSurrogates(u, v);
            }
        }
        return static_cast<int>(v);
    }
    default:
        --position;
        return static_cast<int>(in.at(position));
    }
}

// The default id -1 is rejected here as well, so callers have to resolve it to a real encoding
// first.
bool isSupported(int encoding) {
    return encoding >= ZTextFace::kEncodingAnsi && encoding <= ZTextFace::kEncodingUtf32;
}

// Must agree with what encodeChar writes, as its capacity check and the advance of count both rely
// on this number. Values outside the encoding's range count as 1 unit, the size of the '?' written
// for them.
int unitsOf(int encoding, int codePoint) {
    switch (encoding) {
    case ZTextFace::kEncodingUtf8:
        if (codePoint >= 0 && codePoint < 0x80) {
            return 1;
        }
        if (codePoint >= 0 && codePoint <= 0x7FF) {
            return 2;
        }
        if (codePoint >= 0 && codePoint <= 0xFFFF) {
            return 3;
        }
        if (codePoint >= 0 && codePoint <= 0x10FFFF) {
            return 4;
        }
        return 1;
    case ZTextFace::kEncodingUtf16:
    case ZTextFace::kEncodingUtf16LE:
    case ZTextFace::kEncodingUtf16BE:
        return codePoint > 0xFFFF && codePoint <= 0x10FFFF ? 2 : 1;
    default:
        return 1;
    }
}

void putUnit16(unsigned char* at, uint32_t unit, bool bigEndian) {
    if (bigEndian) {
        at[0] = static_cast<unsigned char>(unit >> 8);
        at[1] = static_cast<unsigned char>(unit);
    } else {
        at[0] = static_cast<unsigned char>(unit);
        at[1] = static_cast<unsigned char>(unit >> 8);
    }
}

} // namespace

// The output is assigned only once there is data, so after a false result it still holds the
// caller's value.
bool ZTextFace::detectEncoding(const void* data, int length, int& encoding) {
    if (data == nullptr || length <= 0) {
        return false;
    }
    const auto* b = static_cast<const unsigned char*>(data);
    encoding = kEncodingAnsi;
    if (length > 2 && b[0] == 0xFF && b[1] == 0xFE) {
        encoding = kEncodingUtf16LE;
    } else if (length > 2 && b[0] == 0xFE && b[1] == 0xFF) {
        encoding = kEncodingUtf16BE;
    } else if (length > 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        encoding = kEncodingUtf8;
    }
    return true;
}

// With INT_MAX as the bound, only the terminator ends the reading, so position must not lie beyond
// it.
int ZTextFace::decodeChar(int encoding, const void* text, int& position, bool forward) {
    // A zero-terminated string: the terminator stops every read before the end.
    return decodeChar(encoding, text, INT_MAX, position, forward);
}

// Rejected arguments, and a forward position outside the data, give 0 and leave position
// unchanged.
int ZTextFace::decodeChar(int encoding, const void* text, int length, int& position, bool forward) {
    if (text == nullptr || !isSupported(encoding) || length <= 0) {
        return 0;
    }
    const UnitReader in(encoding, text, length);
    if (forward) {
        if (position < 0 || position >= length) {
            return 0;
        }
        return decodeForward(encoding, in, position);
    }
    // A position past the data is pulled back to its end, so the step back reads the last unit:
    // with length 5, position 9 becomes 5 and unit 4 is read.
    if (position > length) {
        position = length;
    }
    return decodeBackward(encoding, in, position);
}

// No terminator is added; a caller that needs one appends code point 0, which takes one unit in
// each encoding.
bool ZTextFace::encodeChar(int encoding, void* buffer, int capacity, int& count, int codePoint) {
    if (buffer == nullptr || !isSupported(encoding) || count < 0) {
        return false;
    }
    const int units = unitsOf(encoding, codePoint);
    // Comparing against the difference avoids overflow in count + units. With capacity 4 and count
    // 2, a three-unit character fails because 2 > 1.
    if (count > capacity - units) {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    switch (encoding) {
    case kEncodingAnsi:
        bytes[count] = static_cast<unsigned char>(codePoint >= 0 && codePoint < 256 ? codePoint : '?');
        break;
    case kEncodingUtf8: {
        unsigned char* out = bytes + count;
        const auto cp = static_cast<uint32_t>(codePoint);
        // Switching on the unit count sends both ASCII and unencodable values to the one-byte
        // default case.
        switch (units) {
        case 2:
            out[0] = static_cast<unsigned char>(0xC0 | cp >> 6);
            out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            break;
        case 3:
            out[0] = static_cast<unsigned char>(0xE0 | cp >> 12);
            out[1] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            break;
        case 4:
            out[0] = static_cast<unsigned char>(0xF0 | cp >> 18);
            out[1] = static_cast<unsigned char>(0x80 | (cp >> 12 & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            break;
        default:
            out[0] = static_cast<unsigned char>(codePoint >= 0 && codePoint < 0x80 ? codePoint : '?');
            break;
        }
        break;
    }
    case kEncodingUtf16:
    case kEncodingUtf16LE:
    case kEncodingUtf16BE: {
        const bool bigEndian = encoding == kEncodingUtf16BE;
        unsigned char* out = bytes + static_cast<size_t>(count) * 2;
        if (units == 2) {
            const auto v = static_cast<uint32_t>(codePoint) - 0x10000;
            putUnit16(out, 0xD800 + (v >> 10 & 0x3FF), bigEndian);
            // Subtracting 0x10000 leaves the low ten bits unchanged, so they can come straight
            // from the code point: 0x1F600 gives D83D, then DE00.
            putUnit16(out + 2, 0xDC00 + (static_cast<uint32_t>(codePoint) & 0x3FF), bigEndian);
        } else {
            // One unit also covers negative values and those above 0x10FFFF, hence the range test.
            // Single surrogate values pass it, so an unpaired one returned by decodeChar can be
            // written back unchanged.
            const bool fits = codePoint >= 0 && codePoint <= 0xFFFF;
            putUnit16(out, fits ? static_cast<uint32_t>(codePoint) : '?', bigEndian);
        }
        break;
    }
    default: {
        const auto unit = static_cast<uint32_t>(codePoint);
        std::memcpy(bytes + static_cast<size_t>(count) * 4, &unit, 4);
        break;
    }
    }
    count += units;
    return true;
}

// Counts without decoding, by skipping the units that do not complete or begin a character. The
// string must be zero-terminated, as nothing else ends the loop in practice.
int ZTextFace::countChars(int encoding, const void* text) {
    if (text == nullptr || !isSupported(encoding)) {
        return 0;
    }
    const UnitReader in(encoding, text, INT_MAX);
    int count = 0;
    for (int i = 0;; ++i) {
        const uint32_t u = in.at(i);
        if (u == 0) {
            return count;
        }
        switch (encoding) {
        case kEncodingUtf8:
            // Counting all but continuation bytes gives one per sequence: C3 A9 41 adds 1, 0 and
            // 1.
            count += isContinuation(u) ? 0 : 1;
            break;
        case kEncodingUtf16:
        case kEncodingUtf16LE:
        case kEncodingUtf16BE:
            // A pair is counted at its low half, so D83D DE00 adds 0 and then 1.
            count += isHighSurrogate(u) ? 0 : 1;
            break;
        default:
            ++count;
            break;
        }
    }
}
