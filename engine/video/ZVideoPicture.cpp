/*
 * Converts planar Y'CbCr frames into tightly packed 32-bit pixels. The conversion first checks
 * that the picture fits all three planes, then maps each pixel either to a colour or, through a
 * prepared table, to an alpha value. Both paths share the same normalising and clamping, and no
 * state is kept between calls.
 */
#include "engine/video/ZVideoPicture.h"

#include <algorithm>

namespace ZVideoPicture {
namespace {

// The matrix constants of the conversion; the first two are taken as 32-bit floats.
constexpr double kRedFromCr = static_cast<double>(1.402f);
constexpr double kBlueFromCb = static_cast<double>(1.772f);
constexpr double kGreenFromCb = 0.3441362834574507;
constexpr double kGreenFromCr = 0.714136273324661;

// Fractions are dropped, not rounded: 254.9 gives 254 and -0.7 gives 0.
int clampByte(double value) {
    // Truncation toward zero first, then the limits, as the pixel rule wants.
    const double truncated = value < 0 ? -static_cast<double>(static_cast<int64_t>(-value))
                                       : static_cast<double>(static_cast<int64_t>(value));
    return static_cast<int>(std::clamp(truncated, 0.0, 255.0));
}

struct Normalised {
    double y, cb, cr;
};

// Studio range maps Y' 16..235 to 0..1 and chroma 16..240 to -0.5..0.5. Samples outside those
// ranges are let through and only limited later by clampByte.
Normalised normalise(int y, int cb, int cr) {
    return {static_cast<double>(static_cast<float>(y - 16) / 219.0f),
            static_cast<double>(static_cast<float>(cb - 128) / 224.0f),
            static_cast<double>(static_cast<float>(cr - 128) / 224.0f)};
}

bool planeHolds(const th_img_plane& plane, int columns, int rows) {
    return plane.data && columns <= plane.width && rows <= plane.height;
}

} // namespace

// With neutral chroma (128) the three channels are equal: Y' 235 gives 0xFFFFFF, and Y' 126 gives
// 110 / 219 * 255 = 128.08, so 128 in each.
uint32_t colourPixel(int y, int cb, int cr) {
    const Normalised n = normalise(y, cb, cr);
    const auto r = static_cast<uint32_t>(clampByte(255.0 * (n.y + kRedFromCr * n.cr)));
    const auto g =
        static_cast<uint32_t>(clampByte(255.0 * (n.y - kGreenFromCb * n.cb - kGreenFromCr * n.cr)));
    const auto b = static_cast<uint32_t>(clampByte(255.0 * (n.y + kBlueFromCb * n.cb)));
    return b << 16 | g << 8 | r;
}

// Red does not depend on Cb, so a neutral 128 stands in for it. The clamped result is always a
// valid index into the 256-entry alpha table.
int companionValue(int y, int cr) {
    const Normalised n = normalise(y, 128, cr);
    return clampByte(255.0 * (n.y + kRedFromCr * n.cr));
}

void fillAlphaTable(uint32_t* table, float contrast, float brightness) {
    for (int i = 0; i < kAlphaTableSize; ++i) {
        // Contrast pivots around 128. With contrast 2 and brightness 0, entry 100 becomes 72,
        // while entry 200 reaches 272 and is limited to 255.
        const double value =
            static_cast<double>(static_cast<float>(i - 128) * contrast + 128.0f + brightness);
        table[i] = static_cast<uint32_t>(clampByte(value)) << 24;
    }
}

bool convert(const th_ycbcr_buffer planes, const Geometry& geometry, uint32_t* out,
             const uint32_t* alphaTable, uint32_t alpha) {
    const th_img_plane& luma = planes[0];
    if (geometry.width <= 0 || geometry.height <= 0 || geometry.offsetX < 0 || geometry.offsetY < 0)
        return false;
    const int right = geometry.offsetX + geometry.width;
    const int bottom = geometry.offsetY + geometry.height;
    if (!planeHolds(luma, right, bottom))
        return false;
    // The chroma planes' own sampling (half width and/or half height, or full), read from
    // their sizes, so that 4:2:2 and 4:4:4 pictures keep their colours in place.
    const int shiftX = planes[1].width < luma.width ? 1 : 0;
    const int shiftY = planes[1].height < luma.height ? 1 : 0;
    // Halve the last column's index, not the width, so that an odd edge keeps its chroma sample:
    // right = 5 has last column 4, chroma column 2, so 3 columns are needed.
    const int chromaRight = ((right - 1) >> shiftX) + 1;
    const int chromaBottom = ((bottom - 1) >> shiftY) + 1;
    if (!planeHolds(planes[1], chromaRight, chromaBottom) ||
        !planeHolds(planes[2], chromaRight, chromaBottom))
        return false;

    for (int row = 0; row < geometry.height; ++row) {
        const int y = geometry.offsetY + row;
        // Rows are stepped by stride, which may differ from the width; the signed product also
        // allows a negative stride.
        const unsigned char* lumaRow = luma.data + static_cast<ptrdiff_t>(y) * luma.stride;
        const unsigned char* cbRow = planes[1].data + static_cast<ptrdiff_t>(y >> shiftY) * planes[1].stride;
        const unsigned char* crRow = planes[2].data + static_cast<ptrdiff_t>(y >> shiftY) * planes[2].stride;
        uint32_t* target = out + static_cast<ptrdiff_t>(row) * geometry.width;
        // Every column on its own: an odd picture width has a last column without a partner.
        for (int column = 0; column < geometry.width; ++column) {
            // The offset is added before halving so that an odd one pairs correctly: with offsetX
            // 3 and half-width chroma, columns 0 and 1 use chroma samples 1 and 2.
            const int x = geometry.offsetX + column;
            const int cr = crRow[x >> shiftX];
            // With a table the alpha argument is ignored and the colour bits stay 0.
            if (alphaTable)
                target[column] = alphaTable[companionValue(lumaRow[x], cr)];
            else
                target[column] = colourPixel(lumaRow[x], cbRow[x >> shiftX], cr) | alpha;
        }
    }
    return true;
}

} // namespace ZVideoPicture
