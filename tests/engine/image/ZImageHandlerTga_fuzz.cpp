#include "engine/image/ZImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZImage image;
    if (image.decode(ZImage::kTga, data, size) && image.getWidth() <= 256 && image.getHeight() <= 256) {
        // Whatever decodes must also survive being resized and written again.
        image.resize(image.getWidth() / 2 + 1, image.getHeight() / 2 + 1);
        std::unique_ptr<unsigned char[]> out;
        int32_t outSize = 0;
        image.encode(ZImage::kTga, out, outSize, 0);
    }
    return 0;
}
