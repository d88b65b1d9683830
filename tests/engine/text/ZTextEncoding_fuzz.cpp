// Feeds arbitrary bytes to the text decoders in every encoding, forward and backward, bounded and
// zero-terminated, and through the multi-line layout; checks that positions stay inside the data and
// that what is encoded reads back unchanged.
#include "FakeTextFace.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int unitSize(int encoding) {
    return encoding <= ZTextFace::kEncodingUtf8 ? 1 : encoding == 5 ? 4 : 2;
}

void checkText(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1 << 16) {
        return 0;
    }
    const int encoding = data[0] % 6;
    const int alignment = (data[0] / 6) % 6;
    const int width = data[0] * 7 % 240 - 20; // narrow, empty and inverted boxes too
    ++data;
    --size;
    const int unit = unitSize(encoding);
    const int units = static_cast<int>(size) / unit;

    // Bounded: exactly the data, no terminator after it.
    std::vector<uint8_t> exact(data, data + static_cast<size_t>(units) * unit);
    const uint8_t* bytes = exact.empty() ? nullptr : exact.data();
    int position = 0;
    for (int guard = 0; guard <= units; ++guard) {
        const int before = position;
        if (ZTextFace::decodeChar(encoding, bytes, units, position, true) == 0) {
            break;
        }
        checkText(position > before && position <= units);
    }
    position = units;
    for (int guard = 0; guard <= units && position > 0; ++guard) {
        const int before = position;
        ZTextFace::decodeChar(encoding, bytes, units, position, false);
        checkText(position < before && position >= 0);
    }

    // Zero-terminated copy through the string operations.
    std::vector<uint8_t> terminated(exact);
    terminated.resize(terminated.size() + static_cast<size_t>(unit), 0);
    const int count = ZTextFace::countChars(encoding, terminated.data());
    checkText(count >= 0 && count <= units);
    position = 0;
    std::vector<int> chars;
    for (int c; (c = ZTextFace::decodeChar(encoding, terminated.data(), position, true)) != 0;) {
        checkText(position <= units);
        chars.push_back(c);
    }

    // What was read, written as UTF-32, reads back unchanged; writing it in the data's own encoding
    // always fits four units per character.
    std::vector<uint32_t> encoded(chars.size() * 4 + 1, 0);
    const int capacity = static_cast<int>(encoded.size() * 4 / static_cast<size_t>(unit)) - 1;
    int written = 0;
    for (int c : chars) {
        checkText(ZTextFace::encodeChar(ZTextFace::kEncodingUtf32, encoded.data(), capacity, written, c));
    }
    position = 0;
    for (int c : chars) {
        checkText(ZTextFace::decodeChar(ZTextFace::kEncodingUtf32, encoded.data(), position, true) == c);
    }
    std::vector<uint32_t> again(chars.size() * 4 + 1, 0);
    int againCount = 0;
    for (int c : chars) {
        checkText(ZTextFace::encodeChar(encoding, again.data(), capacity, againCount, c));
    }

    FakeTextFace face;
    face.defaultEncoding = encoding;
    face.drawMultiline(terminated.data(), 0, width, 0, alignment, 0.0f, -1.0f);
    face.getMultilineHeight(terminated.data(), 0, width, 0, alignment, 0.0f, -1.0f);
    face.getMultilineCharIndexAt(terminated.data(), 0, 0, width, 1000, alignment, 0, 0, 0.0f, width / 2, 30,
                                 -1.0f);
    int x1, y1, x2, y2;
    face.getMultilineCharPosition(terminated.data(), 0, 0, width, 1000, alignment, 0, 0, 0.0f, count / 2, x1,
                                  y1, x2, y2, -1.0f);
    checkText(face.wordSpacing == 0.0f);
    return 0;
}
