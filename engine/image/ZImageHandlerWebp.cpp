#include "engine/image/ZImageHandlerWebp.h"

#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"

#include <webp/decode.h>

#include <cstring>
#include <new>

namespace {

uint32_t readWebpU32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// A lossy frame: its 3-byte tag gives the size of the first partition, which follows the
// 10-byte key-frame header (tag, start code, width and height).
bool lossyFrameIsWhole(const unsigned char* frame, size_t length) {
    if (length < 10)
        return false;
    const uint32_t tag = uint32_t{frame[0]} | uint32_t{frame[1]} << 8 | uint32_t{frame[2]} << 16;
    return (tag >> 5) <= length - 10;
}

// True when the data holds everything its headers declare: a RIFF file its whole length and
// an image chunk, and a lossy frame its first partition. The library finds missing data
// only after the picture has been allocated, so this is asked first. A lossless stream
// declares no length of its own.
bool headersFitTheData(const unsigned char* data, size_t size) {
    constexpr unsigned char kLosslessSignature = 0x2F;
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0)
        return size == 0 || data[0] == kLosslessSignature || lossyFrameIsWhole(data, size);
    const uint64_t riffEnd = uint64_t{readWebpU32(data + 4)} + 8;
    if (std::memcmp(data + 8, "WEBP", 4) != 0 || riffEnd > size)
        return false;
    for (uint64_t pos = 12; pos + 8 <= riffEnd;) {
        const unsigned char* chunk = data + pos;
        const uint64_t length = readWebpU32(chunk + 4);
        if (pos + 8 + length > riffEnd)
            return false;
        if (std::memcmp(chunk, "VP8L", 4) == 0)
            return true;
        if (std::memcmp(chunk, "VP8 ", 4) == 0)
            return lossyFrameIsWhole(chunk + 8, static_cast<size_t>(length));
        pos += 8 + length + (length & 1); // chunks are padded to an even length
    }
    return false;
}

} // namespace

bool ZImageHandlerWebp::decode(const unsigned char* data, size_t size, ZImage& image) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
        return false;
    if (!ZImageLimits::acceptable(features.width, features.height))
        return false;
    if (!headersFitTheData(data, size))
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
