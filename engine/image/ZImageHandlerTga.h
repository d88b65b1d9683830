#pragma once
#include "engine/image/ZImageHandler.h"

// TGA: uncompressed and run-length, 8 (colour-mapped or grey), 15, 16, 24 and 32 bits in;
// 24 or 32 bits uncompressed out.
class ZImageHandlerTga : public ZImageHandler {
public:
    bool decode(const unsigned char* data, size_t size, ZImage& image) override;
    bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                int quality) override;
};
