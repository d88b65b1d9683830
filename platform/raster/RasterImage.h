#pragma once
// One rectangle of pixels in a given format: a texture level, a back buffer, a render
// target or a depth buffer (depth formats hold one float in 0..1 per pixel). Rows are
// padded, so the pitch is always larger than width x bytes per pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Raster {

class RasterImage;

// A 32-bit 0xAARRGGBB view of an image for sampling.
struct SampleView {
    const uint32_t* pixels = nullptr;
    int pitch = 0; // in pixels
    int width = 0;
    int height = 0;
    uint32_t alphaOr = 0;          // 0xFF000000 for formats whose stored alpha means nothing
    RasterImage* source = nullptr; // the image viewed
};

class RasterImage {
public:
    RasterImage(uint32_t format, int width, int height);

    uint32_t format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; } // bytes
    int bytesPerPixel() const { return bpp_; }

    uint8_t* row(int y) { return data_ + static_cast<size_t>(y) * pitch_; }
    const uint8_t* row(int y) const { return data_ + static_cast<size_t>(y) * pitch_; }
    uint8_t* bits() { return data_; }
    const uint8_t* bits() const { return data_; }
    size_t byteSize() const { return static_cast<size_t>(pitch_) * height_; }

    uint32_t pixel(int x, int y) const;                       // 0xAARRGGBB
    void setPixel(int x, int y, uint32_t argb);               // colour formats
    float depth(int x, int y) const;                          // depth formats
    void fill(int x0, int y0, int x1, int y1, uint32_t argb); // colour, half-open rectangle
    void fillDepth(int x0, int y0, int x1, int y1, float z);
    // The same without announcing the change, for threads that fill different rows of one
    // image at once; whoever queued the work announces it.
    void paint(int x0, int y0, int x1, int y1, uint32_t argb);
    void paintDepth(int x0, int y0, int x1, int y1, float z);

    // Every change of the pixels must be announced, so sampling views stay current.
    void touch() { ++version_; }
    uint64_t version() const { return version_; }
    // Different for every image made in the process, so an image made where a freed one
    // lived is never taken for it.
    uint64_t serial() const { return serial_; }

    // A view for sampling; formats other than the 32-bit ones are converted into a
    // private copy, refreshed when the image changed since the last call.
    SampleView sampleView();
    // Whether every pixel samples with full alpha; found once per change of the pixels.
    bool opaque();
    // Whether every pixel samples as the same colour (then any texel stands for all of them);
    // found once per change of the pixels, stopping at the first pixel that differs.
    bool uniform();

    // Replaces the storage by fresh memory of the same layout (content undefined).
    void renew();

private:
    uint32_t format_;
    int width_;
    int height_;
    int bpp_;
    int pitch_;
    std::vector<uint8_t> storage_;
    uint8_t* data_ = nullptr;
    uint64_t version_ = 1;
    uint64_t serial_ = 0;
    std::vector<uint32_t> shadow_;
    uint64_t shadowVersion_ = 0;
    bool opaque_ = false;
    uint64_t opaqueVersion_ = 0;
    bool uniform_ = false;
    uint64_t uniformVersion_ = 0;
};

} // namespace Platform::Raster
