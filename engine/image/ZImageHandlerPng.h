#pragma once
#include "engine/image/ZImageHandler.h"

// PNG through libpng, including the CgBI variant; 8-bit RGB or RGBA out.
class ZImageHandlerPng : public ZImageHandler {
public:
    bool decode(const unsigned char* data, size_t size, ZImage& image) override;
    bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                int quality) override;
};
