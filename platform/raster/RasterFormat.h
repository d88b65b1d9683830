#pragma once
// Pixel formats of the software rasteriser. The numbers are the ones the Direct3D fronts
// hand through unchanged, so a format id means the same thing on both sides.
#include <cstdint>

namespace Platform::Raster {

enum Format : uint32_t {
    kFormatUnknown = 0,
    kFormatR8G8B8 = 20,
    kFormatA8R8G8B8 = 21,
    kFormatX8R8G8B8 = 22,
    kFormatR5G6B5 = 23,
    kFormatX1R5G5B5 = 24,
    kFormatA1R5G5B5 = 25,
    kFormatA4R4G4B4 = 26,
    kFormatD32 = 71,
    kFormatD15S1 = 73,
    kFormatD24S8 = 75,
    kFormatD24X8 = 77,
    kFormatD24X4S4 = 79,
    kFormatD16 = 80,
};

bool isColorFormat(uint32_t format);
bool isDepthFormat(uint32_t format);
// Bytes per pixel as a lock shows them; depth surfaces keep one float per pixel.
int bytesPerPixel(uint32_t format);
bool formatHasAlpha(uint32_t format);
// Depth bits a depth format stands for (the stored values are floats in 0..1).
int depthBits(uint32_t format);

// Reads one pixel of a colour format as 0xAARRGGBB. Narrow channels are widened by bit
// replication, so full intensity stays 255; formats without alpha read alpha 255.
uint32_t readArgb(uint32_t format, const uint8_t* pixel);
// Writes 0xAARRGGBB into one pixel of a colour format, dropping low bits.
void writeArgb(uint32_t format, uint8_t* pixel, uint32_t argb);

} // namespace Platform::Raster
