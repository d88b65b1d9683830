#include "engine/image/ZImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The canvas the first image would get, found the way the decoder walks the blocks; 0 when
// there is none. Large canvases from a few bytes only make each run slow: the size checks
// themselves are covered by the unit tests.
int64_t canvasPixels(const uint8_t* data, size_t size) {
    if (size < 13)
        return 0;
    auto u16 = [&](size_t at) { return int64_t{data[at]} | int64_t{data[at + 1]} << 8; };
    size_t pos = 13;
    if (data[10] & 0x80)
        pos += 3 * (size_t{1} << ((data[10] & 7) + 1));
    while (pos + 10 <= size) {
        if (data[pos] == 0x2C)
            return std::max(u16(6), u16(pos + 1) + u16(pos + 5)) *
                   std::max(u16(8), u16(pos + 3) + u16(pos + 7));
        if (data[pos] != 0x21)
            return 0;
        pos += 2;
        while (pos < size && data[pos] != 0)
            pos += 1 + size_t{data[pos]};
        ++pos;
    }
    return u16(6) * u16(8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (canvasPixels(data, size) > 512 * 512)
        return 0;
    ZImage image;
    if (image.decode(ZImage::kGif, data, size) && image.getWidth() <= 256 && image.getHeight() <= 256) {
        // Whatever decodes must also survive being resized and written again.
        image.resize(image.getWidth() / 2 + 1, image.getHeight() / 2 + 1);
        std::unique_ptr<unsigned char[]> out;
        int32_t outSize = 0;
        image.encode(ZImage::kTga, out, outSize, 0);
    }
    return 0;
}
