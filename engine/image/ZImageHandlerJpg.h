#pragma once
#include "engine/image/ZImageHandler.h"

// JPEG through libjpeg, from and to memory. A library error in either direction returns
// failure to the caller; it never ends the process.
class ZImageHandlerJpg : public ZImageHandler {
public:
    // Working memory the decompressor may use.
    static constexpr long kMemoryLimit = 16L * 1024 * 1024;

    bool decode(const unsigned char* data, size_t size, ZImage& image) override;
    bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                int quality) override;
};
