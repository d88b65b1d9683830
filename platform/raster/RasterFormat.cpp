/*
 * Converts single pixels between their stored bytes and 0xAARRGGBB, and answers what a format id
 * holds. readArgb and writeArgb are the two directions: writing drops low bits and reading fills
 * them again from the high ones, so a pixel read and written back in its own format keeps its
 * colour bits. Ids that a function does not list are no error: they give zero or false, or leave
 * the pixel unwritten.
 */
#include "platform/raster/RasterFormat.h"

#include <cstring>

namespace Platform::Raster {

namespace {

// The top bits are repeated below: 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
uint32_t expand5(uint32_t v) {
    return (v << 3) | (v >> 2);
}
uint32_t expand6(uint32_t v) {
    return (v << 2) | (v >> 4);
}
uint32_t expand4(uint32_t v) {
    return v * 17;
}

// Assembled from bytes, low byte first, so p needs no alignment.
uint16_t load16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void store16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

// A range test, so the colour ids must stay consecutive with no other format between them.
bool isColorFormat(uint32_t format) {
    return format >= kFormatR8G8B8 && format <= kFormatA4R4G4B4;
}

bool isDepthFormat(uint32_t format) {
    switch (format) {
    case kFormatD32:
    case kFormatD15S1:
    case kFormatD24S8:
    case kFormatD24X8:
    case kFormatD24X4S4:
    case kFormatD16:
        return true;
    default:
        return false;
    }
}

int bytesPerPixel(uint32_t format) {
    switch (format) {
    case kFormatR8G8B8:
        return 3;
    case kFormatA8R8G8B8:
    case kFormatX8R8G8B8:
        return 4;
    case kFormatR5G6B5:
    case kFormatX1R5G5B5:
    case kFormatA1R5G5B5:
    case kFormatA4R4G4B4:
        return 2;
    default:
        // Even a 16-bit depth format takes 4 bytes. Zero marks an unknown format, and
        // RasterImage's constructor tests for it.
        return isDepthFormat(format) ? 4 : 0;
    }
}

bool formatHasAlpha(uint32_t format) {
    return format == kFormatA8R8G8B8 || format == kFormatA1R5G5B5 || format == kFormatA4R4G4B4;
}

int depthBits(uint32_t format) {
    switch (format) {
    case kFormatD16:
        return 16;
    case kFormatD15S1:
        return 15;
    case kFormatD32:
        return 32;
    case kFormatD24S8:
    case kFormatD24X8:
    case kFormatD24X4S4:
        return 24;
    default:
        return 0;
    }
}

uint32_t readArgb(uint32_t format, const uint8_t* p) {
    switch (format) {
    case kFormatA8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case kFormatX8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v | 0xFF000000u;
    }
    case kFormatR8G8B8:
        return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    case kFormatR5G6B5: {
        uint32_t v = load16(p);
        return 0xFF000000u | (expand5(v >> 11) << 16) | (expand6((v >> 5) & 63) << 8) | expand5(v & 31);
    }
    case kFormatX1R5G5B5:
    case kFormatA1R5G5B5: {
        uint32_t v = load16(p);
        // The single alpha bit widens to 0 or 255; without an alpha channel the top bit is
        // ignored.
        uint32_t a = (format == kFormatX1R5G5B5 || (v & 0x8000)) ? 0xFF000000u : 0;
        return a | (expand5((v >> 10) & 31) << 16) | (expand5((v >> 5) & 31) << 8) | expand5(v & 31);
    }
    case kFormatA4R4G4B4: {
        uint32_t v = load16(p);
        return (expand4(v >> 12) << 24) | (expand4((v >> 8) & 15) << 16) | (expand4((v >> 4) & 15) << 8) |
               expand4(v & 15);
    }
    default:
        return 0;
    }
}

void writeArgb(uint32_t format, uint8_t* p, uint32_t c) {
    uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    switch (format) {
    case kFormatA8R8G8B8:
        std::memcpy(p, &c, 4);
        break;
    case kFormatX8R8G8B8: {
        // The unused byte is stored as 255 whatever alpha came in.
        uint32_t v = c | 0xFF000000u;
        std::memcpy(p, &v, 4);
        break;
    }
    case kFormatR8G8B8:
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
        break;
    case kFormatR5G6B5:
        store16(p, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        break;
    case kFormatX1R5G5B5:
        store16(p, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        break;
    case kFormatA1R5G5B5:
        // Alpha keeps only its top bit: 128 and above store 1, lower values store 0.
        store16(p, ((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        break;
    case kFormatA4R4G4B4:
        store16(p, ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
        break;
    default:
        break;
    }
}

} // namespace Platform::Raster
