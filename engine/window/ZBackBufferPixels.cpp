/*
 * Converts rows of back buffer pixels in several packed formats into opaque engine colours, with
 * red in the low byte. The byte size of a format doubles as the support test, so an unknown format
 * is refused before anything is written. Rows are handled one at a time, and stepping between them
 * is left to the caller.
 */
#include "engine/window/ZBackBufferPixels.h"

namespace ZBackBufferPixels {

namespace {

uint32_t engineColor(uint32_t r, uint32_t g, uint32_t b) {
    return 0xFF000000u | (b << 16) | (g << 8) | r;
}

uint32_t read16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}

} // namespace

int bytesPerPixel(int format) {
    switch (format) {
    case kFormatR8G8B8:
        return 3;
    case kFormatA8R8G8B8:
    case kFormatX8R8G8B8:
        return 4;
    case kFormatR5G6B5:
    case kFormatX1R5G5B5:
    case kFormatA1R5G5B5:
        return 2;
    default:
        return 0;
    }
}

bool isSupported(int format) {
    return bytesPerPixel(format) != 0;
}

bool convertRow(int format, const uint8_t* source, uint32_t* target, int count) {
    // The default case below relies on this check: only the two 5-5-5 formats can reach it.
    if (!isSupported(format))
        return false;
    for (int i = 0; i < count; ++i) {
        switch (format) {
        case kFormatR8G8B8: {
            // Three bytes in memory order blue, green, red.
            const uint8_t* p = source + i * 3;
            target[i] = engineColor(p[2], p[1], p[0]);
            break;
        }
        case kFormatA8R8G8B8:
        case kFormatX8R8G8B8: {
            // The fourth byte is never read, so source alpha is dropped and the result is opaque.
            const uint8_t* p = source + i * 4;
            target[i] = engineColor(p[2], p[1], p[0]);
            break;
        }
        case kFormatR5G6B5: {
            const uint32_t v = read16(source + i * 2);
            // Each field is shifted up to 8 bits with its low bits left 0, so 0xFFFF becomes
            // 0xFFF8FCF8.
            target[i] = engineColor(((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3);
            break;
        }
        default: { // the two 5-5-5 formats; their top bit is ignored
            const uint32_t v = read16(source + i * 2);
            target[i] = engineColor(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3);
            break;
        }
        }
    }
    return true;
}

} // namespace ZBackBufferPixels
