#include "engine/image/ZImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Large pictures from a few bytes (run-length data) only make each run slow: the size
    // checks themselves are covered by the unit tests.
    if (size >= 26) {
        const int64_t width =
            static_cast<int32_t>(data[18] | data[19] << 8 | data[20] << 16 | uint32_t{data[21]} << 24);
        const int64_t height =
            static_cast<int32_t>(data[22] | data[23] << 8 | data[24] << 16 | uint32_t{data[25]} << 24);
        if (width * width + height * height > int64_t{1024} * 1024)
            return 0;
    }
    ZImage image;
    if (image.decode(ZImage::kBmp, data, size) && image.getWidth() <= 256 && image.getHeight() <= 256) {
        // Whatever decodes must also survive being resized and written again.
        image.resize(image.getWidth() / 2 + 1, image.getHeight() / 2 + 1);
        std::unique_ptr<unsigned char[]> out;
        int32_t outSize = 0;
        image.encode(ZImage::kTga, out, outSize, 0);
    }
    return 0;
}
