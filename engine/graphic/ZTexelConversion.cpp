/*
 * Turns engine pixels into device texels one at a time, writing straight into the caller's level
 * memory. convert first refuses formats it cannot write, then clips the rectangle, then for each
 * pixel settles alpha, colour key and fill before packing the channels. That order matters: the
 * key can make a pixel transparent, and only then is it known whether it needs a neighbour's
 * colour. Nothing is kept between calls.
 */
#include "engine/graphic/ZTexelConversion.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/graphic/ZTextureLayout.h"

namespace ZTexelConversion {
namespace {

using namespace ZTextureLayout;

uint32_t alphaAt(const Source& s, int x, int y) {
    if (s.mask)
        return (s.mask[static_cast<size_t>(y) * static_cast<size_t>(s.maskWidth) + static_cast<size_t>(x)] >>
                8) &
               0xFFu;
    return s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)] >> 24;
}

// With a mask the key works in every format; without one, formats outside this list ignore it and
// keep the keyed pixels' colour.
bool appliesColorKey(uint32_t format, bool masked) {
    if (masked)
        return true;
    return format == kFormatA8R8G8B8 || format == kFormatX8R8G8B8 || format == kFormatA1R5G5B5 ||
           format == kFormatA4R4G4B4;
}

// Unlike the key test, this leaves out X8R8G8B8 without a mask, so a keyed pixel there gets alpha
// 0 but keeps its own colour.
bool appliesFill(uint32_t format, bool masked) {
    if (masked)
        return true;
    return format == kFormatA8R8G8B8 || format == kFormatA1R5G5B5 || format == kFormatA4R4G4B4;
}

// Copying the bytes avoids a 16-bit write through a pointer that may not be aligned for it.
void store16(uint8_t* at, uint32_t v) {
    uint16_t t = static_cast<uint16_t>(v);
    std::memcpy(at, &t, 2);
}

} // namespace

int bytesPerTexel(uint32_t format) {
    switch (format) {
    case kFormatA8R8G8B8:
    case kFormatX8R8G8B8:
        return 4;
    case kFormatR8G8B8:
        return 3;
    case kFormatR5G6B5:
    case kFormatX1R5G5B5:
    case kFormatA1R5G5B5:
    case kFormatA4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

uint32_t fillColor(const Source& s, int x, int y) {
    static constexpr int kOrder[8][2] = {{0, 1},  {0, -1}, {-1, -1}, {1, -1},
                                         {-1, 1}, {1, 1},  {-1, 0},  {1, 0}};
    for (const auto& d : kOrder) {
        int nx = x + d[0];
        int ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= s.width || ny >= s.height)
            continue;
        if (alphaAt(s, nx, ny) != 0)
            return s.pixels[static_cast<size_t>(ny) * static_cast<size_t>(s.width) +
                            static_cast<size_t>(nx)] &
                   0xFFFFFFu;
    }
    return s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)] &
           0xFFFFFFu;
}

Result convert(const Source& s, int x1, int y1, int x2, int y2, const Level& level, int tx, int ty) {
    const bool masked = s.mask != nullptr;
    const int bytes = bytesPerTexel(level.format);
    // This test comes before the pointer test, so an unsupported format is reported even when
    // there are no pixels.
    if (bytes == 0 || (masked && level.format == kFormatR5G6B5))
        return Result::UnsupportedFormat;
    // Nothing is written here, yet the result is still Converted.
    if (!s.pixels || !level.bits)
        return Result::Converted;

    // Keep to the picture and to the level.
    int sx1 = std::max({x1, 0, x1 - tx});
    // A negative target offset skips source rows: with y1 = 10 and ty = -3 the first row is 13,
    // which lands on level row 0.
    int sy1 = std::max({y1, 0, y1 - ty});
    int sx2 = std::min({x2, s.width, x1 + (level.width - tx)});
    int sy2 = std::min({y2, s.height, y1 + (level.height - ty)});
    // Source carries no mask height, so only the width can be limited here; the mask must have a
    // row for each picture row.
    if (masked)
        sx2 = std::min(sx2, s.maskWidth);

    const bool key = s.colorKeyOn && appliesColorKey(level.format, masked);
    const bool fill = appliesFill(level.format, masked);
    for (int y = sy1; y < sy2; ++y) {
        // The pitch is in bytes and may exceed the width of the texels, so rows are stepped by it
        // and not by width times bytes.
        uint8_t* row = level.bits + static_cast<std::ptrdiff_t>(ty + (y - y1)) * level.pitch;
        for (int x = sx1; x < sx2; ++x) {
            uint32_t p =
                s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)];
            uint32_t a = alphaAt(s, x, y);
            // The colour key must have its top byte clear, or it matches no pixel.
            if (key && (p & 0xFFFFFFu) == s.colorKey)
                a = 0;
            if (fill && a == 0)
                p = fillColor(s, x, y);
            uint32_t r = p & 0xFFu;
            uint32_t g = (p >> 8) & 0xFFu;
            uint32_t b = (p >> 16) & 0xFFu;
            uint8_t* at = row + static_cast<std::ptrdiff_t>(tx + (x - x1)) * bytes;
            switch (level.format) {
            case kFormatA8R8G8B8:
            case kFormatX8R8G8B8: {
                // Red and blue change places: the pixel 0xFF332211 (red 0x11, blue 0x33) becomes
                // 0xFF112233.
                uint32_t t = a << 24 | r << 16 | g << 8 | b;
                std::memcpy(at, &t, 4);
                break;
            }
            case kFormatR8G8B8:
                at[0] = static_cast<uint8_t>(b);
                at[1] = static_cast<uint8_t>(g);
                at[2] = static_cast<uint8_t>(r);
                break;
            case kFormatR5G6B5:
                // Low bits are cut, not rounded: red 255, green 128 and blue 8 give 31, 32 and 1,
                // packed as 0xFC01.
                store16(at, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
                break;
            case kFormatX1R5G5B5:
                store16(at, (masked ? (a >> 7) << 15 : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
                break;
            case kFormatA1R5G5B5:
                // One bit of alpha splits at the middle: 127 becomes 0 and 128 becomes 1.
                store16(at, (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
                break;
            case kFormatA4R4G4B4:
                store16(at, (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
                break;
            default:
                break;
            }
        }
    }
    return Result::Converted;
}

} // namespace ZTexelConversion
