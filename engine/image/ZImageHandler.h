#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class ZImage;

// One codec. A handler serves exactly one call and holds only what that call needs.
class ZImageHandler {
public:
    virtual ~ZImageHandler() = default;
    // On failure the image is not touched and nothing stays allocated.
    virtual bool decode(const unsigned char* data, size_t size, ZImage& image) = 0;
    // On failure output is not touched; quality is used by the JPEG handler only.
    virtual bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                        int quality) = 0;

protected:
    ZImageHandler() = default;
    ZImageHandler(const ZImageHandler&) = delete;
    ZImageHandler& operator=(const ZImageHandler&) = delete;
};
