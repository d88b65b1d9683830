#pragma once
#include "engine/image/ZImageHandler.h"

// BMP: 1, 4, 8, 16, 24 and 32 bits, bit fields, RLE8 and RLE4 in; 24 or 32 bits out.
class ZImageHandlerBmp : public ZImageHandler {
public:
    bool decode(const unsigned char* data, size_t size, ZImage& image) override;
    bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                int quality) override;
};
