#pragma once
// Decodes fuzz input the way the game loads a picture: the type from the file's name, then
// ZImage::decode. Large declared sizes go through like everything else; the fuzzer's own
// memory limits (-rss_limit_mb, -malloc_limit_mb) stand in for the machine's.
#include "engine/image/ZImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzzing {

inline int decodePicture(const char* fileName, const uint8_t* data, size_t size) {
    ZImage image;
    if (image.decode(ZImage::detectFormat(fileName), data, size) && image.getWidth() <= 256 &&
        image.getHeight() <= 256) {
        // Whatever decodes must also survive being resized and written again.
        image.resize(image.getWidth() / 2 + 1, image.getHeight() / 2 + 1);
        std::unique_ptr<unsigned char[]> out;
        int32_t outSize = 0;
        image.encode(ZImage::kTga, out, outSize, 0);
    }
    return 0;
}

} // namespace fuzzing
