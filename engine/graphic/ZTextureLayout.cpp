/*
 * Works out formats and sizes from the arguments alone, without touching a device; the only
 * outside question is the accepted callback. For tiled pictures copyTileTable filters the rows,
 * and planTiled turns them into per-texture needs that paddedSize rounds up.
 */
#include "engine/graphic/ZTextureLayout.h"

#include <algorithm>
#include <cmath>

namespace ZTextureLayout {
namespace {

// Truncation of a table value that stays defined for any float.
int truncated(float v) {
    // The negated comparison also catches NaN, which becomes 0. The upper limit, 2^30, equals the
    // largest size powerOfTwoAtLeast can return.
    if (!(v > -1073741824.0f))
        return v != v ? 0 : -1073741824;
    if (v >= 1073741824.0f)
        return 1073741824;
    return static_cast<int>(v);
}

} // namespace

uint32_t chooseFormat(bool trueColor, bool alpha, bool oneBitAlpha,
                      const std::function<bool(uint32_t format)>& accepted) {
    // Formats are asked for in order of preference, stopping at the first accepted. If A8R8G8B8 is
    // refused and one-bit alpha is off, A4R4G4B4 is returned without asking.
    if (trueColor && alpha) {
        if (accepted(kFormatA8R8G8B8))
            return kFormatA8R8G8B8;
        if (oneBitAlpha && accepted(kFormatA1R5G5B5))
            return kFormatA1R5G5B5;
        return kFormatA4R4G4B4;
    }
    if (trueColor) {
        for (uint32_t f : {kFormatR8G8B8, kFormatX8R8G8B8, kFormatR5G6B5}) {
            if (accepted(f))
                return f;
        }
        return kFormatX1R5G5B5;
    }
    if (alpha) {
        if (oneBitAlpha && accepted(kFormatA1R5G5B5))
            return kFormatA1R5G5B5;
        return kFormatA4R4G4B4;
    }
    return accepted(kFormatR5G6B5) ? kFormatR5G6B5 : kFormatX1R5G5B5;
}

int powerOfTwoAtLeast(int n) {
    if (n < 1)
        return 1;
    int found = 1 << 30;
    // Walks down and keeps the last power that still holds n: for 100 it ends with 128, as 64 is
    // too small.
    for (int p = 1 << 30; p >= 1; p >>= 1) {
        if (p >= n)
            found = p;
    }
    return found;
}

void untiledSize(int width, int height, bool nonSquare, bool mipmapping, int& textureWidth,
                 int& textureHeight) {
    // Mipmapping forces a square even where other shapes are allowed: 300 by 100 gives 512 by 128
    // without it and 512 by 512 with it.
    if (nonSquare && !mipmapping) {
        textureWidth = powerOfTwoAtLeast(width);
        textureHeight = powerOfTwoAtLeast(height);
        return;
    }
    textureWidth = textureHeight = powerOfTwoAtLeast(std::max(width, height));
}

void paddedSize(int width, int height, bool nonSquare, int& textureWidth, int& textureHeight) {
    if (nonSquare) {
        textureWidth = std::max(powerOfTwoAtLeast(width), kMinTiledSize);
        textureHeight = std::max(powerOfTwoAtLeast(height), kMinTiledSize);
        return;
    }
    textureWidth = textureHeight = powerOfTwoAtLeast(std::max({width, height, kMinTiledSize}));
}

int mipLevels(int allocatedWidth) {
    int levels = 1;
    // A width of 256 is halved twice, giving 3 levels.
    for (int w = allocatedWidth; w > 64; w /= 2)
        ++levels;
    return levels;
}

int copyTileTable(const ZTileRow* table, ZTileRow* out) {
    int kept = 0;
    if (!table)
        return 0;
    // The first row with x1 not below x2 ends the table, so a table shorter than 16 rows needs
    // such a row. Dropped rows still count towards the 16 read.
    for (int i = 0; i < kMaxTileRows && table[i].x1 < table[i].x2; ++i) {
        if (table[i].texture < 0 || table[i].texture >= kTileTextureLimit)
            continue;
        out[kept++] = table[i];
    }
    return kept;
}

TiledPlan planTiled(const ZTileRow* rows, int count, bool nonSquare) {
    TiledPlan plan;
    int needW[kMaxTextures] = {};
    int needH[kMaxTextures] = {};
    for (int i = 0; i < count; ++i) {
        const ZTileRow& r = rows[i];
        if (r.texture < 0 || r.texture >= kTileTextureLimit)
            continue;
        plan.textureCount = std::max(plan.textureCount, r.texture + 1);
        // Rows sharing a texture take the largest extent, not the sum, because tx already places
        // each one. A row from 256 to 356 with tx 2 needs 102 texels, padded to 128.
        needW[r.texture] = std::max(needW[r.texture], truncated(r.x2 - r.x1 + r.tx));
        needH[r.texture] = std::max(needH[r.texture], truncated(r.y2 - r.y1 + r.ty));
    }
    // The count is the highest texture index plus one, so an index no row uses still gets the
    // minimum size.
    for (int t = 0; t < plan.textureCount; ++t)
        paddedSize(needW[t], needH[t], nonSquare, plan.width[t], plan.height[t]);
    return plan;
}

} // namespace ZTextureLayout
