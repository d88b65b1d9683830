#include "engine/image/ZImageHandlerWebp.h"

#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"

#include <webp/decode.h>

#include <new>

bool ZImageHandlerWebp::decode(const unsigned char* data, size_t size, ZImage& image) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
        return false;
    if (!ZImageLimits::acceptable(features.width, features.height))
        return false;
    const size_t count = static_cast<size_t>(features.width) * static_cast<size_t>(features.height);
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[count]);
    if (!pixels)
        return false;
    // Decoded straight into the pixel array; an image without alpha comes out opaque.
    if (!WebPDecodeRGBAInto(data, size, reinterpret_cast<uint8_t*>(pixels.get()), count * 4,
                            features.width * 4))
        return false;
    image.setPixels(features.width, features.height, features.has_alpha != 0, std::move(pixels));
    return true;
}

bool ZImageHandlerWebp::encode(std::unique_ptr<unsigned char[]>&, int32_t&, const ZImage&, int) {
    return false;
}
