/*
 * Declares the WebP handler, which decodes into a ZImage and whose encode returns false without
 * writing any output.
 */
#pragma once
#include "engine/image/ZImageHandler.h"

// WebP through libwebp; encoding is refused.
class ZImageHandlerWebp : public ZImageHandler {
public:
    bool decode(const unsigned char* data, size_t size, ZImage& image) override;
    bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                int quality) override;
};
