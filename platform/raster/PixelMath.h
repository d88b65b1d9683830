/*
 * Takes one covered pixel from interpolated attributes to stored bytes. shadeAndWrite drives the
 * rest: it tests depth, rounds the diffuse channels, samples a texel per stage through
 * sampleTexture, folds them together in combineStages and, if asked, blends the result with the
 * target through blendPixel. Colours travel between these steps as 0xAARRGGBB words, whatever the
 * target's format. No state is kept between pixels except in the depth and target images.
 */
#pragma once
// The per-pixel rules of the rasteriser, written once: texel addressing and filtering,
// the texture-stage combiner, blending, depth tests and the attribute planes. The fast
// span paths and the plain reference path both build on these, so their images agree
// bit for bit.
#include "platform/raster/RasterFormat.h"
#include "platform/raster/RasterImage.h"
#include "platform/raster/RasterState.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Raster {

// Attribute slots of a triangle.
enum Attribute : int {
    kAttrZ = 0,
    kAttrQ = 1, // 1 / w
    // pickRows loops from kAttrR to kAttrA, so the four colour slots must stay adjacent.
    kAttrR = 2,
    kAttrG = 3,
    kAttrB = 4,
    kAttrA = 5,
    kAttrU0 = 6,
    kAttrV0 = 7,
    kAttrU1 = 8,
    kAttrV1 = 9,
    kAttrCount = 10,
};

// a(x, y) = (a0 + ay * fy) + ax * fx with fx, fy the pixel centre minus the reference vertex.
struct Plane {
    // Float sums depend on their grouping: rowBase is taken once per row and at adds only the x
    // term, and regrouping them could move a sample to a neighbouring texel.
    float a0 = 0, ax = 0, ay = 0;
    float rowBase(float fy) const { return a0 + ay * fy; }
    float at(float rowBaseValue, float fx) const { return rowBaseValue + ax * fx; }
};

// Rounds down, limited to -8388608..8388607 so the cast stays in range; the negated test sends NaN
// to the lower limit. The cast truncates towards zero, so -1.5 gives -1, which is above f and is
// lowered to -2.
inline int floorInt(float f) {
    if (!(f > -8388608.0f))
        return -8388608;
    if (f > 8388607.0f)
        return 8388607;
    int i = static_cast<int>(f);
    return i - (static_cast<float>(i) > f ? 1 : 0);
}

inline int ceilInt(float f) {
    return -floorInt(-f);
}

// Colour channel from an interpolated 0..255 value.
inline uint32_t channelFromFloat(float v) {
    // Also catches NaN. Values from 255 up return early, so the rounding cannot reach 256: 254.6 +
    // 0.5 truncates to 255.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<uint32_t>(v + 0.5f);
}

// Adding 255 before the shift makes 255 act as exactly one: x * 255 + 255 is 255 * (x + 1), which
// shifts down to x, so 128 stays 128.
inline uint32_t mul8(uint32_t a, uint32_t b) {
    return (a * b + 255) >> 8;
}

inline uint32_t packArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

[[gnu::always_inline]] inline int wrapCoord(int i, int size, int mode) {
    switch (mode) {
    case kAddressClamp:
        return i < 0 ? 0 : (i >= size ? size - 1 : i);
    case kAddressMirror: {
        // The pattern repeats every two sizes, its second half reversed. With size 4, index 5
        // gives 8 - 1 - 5 = 2, and index -1 becomes 7 and gives 0.
        int period = size * 2;
        int m = i % period;
        if (m < 0)
            m += period;
        return m < size ? m : period - 1 - m;
    }
    default: {
        // A negative index leaves a negative remainder or zero: -1 % 4 is -1, and adding the size
        // gives 3.
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    }
}

// Texture coordinate to texel space, limited so huge coordinates cannot overflow.
inline float texelSpace(float t, int size) {
    float s = t * static_cast<float>(size);
    if (!(s > -4000000.0f))
        return -4000000.0f;
    return s > 4000000.0f ? 4000000.0f : s;
}

// Fixed-point position for bilinear filtering: texel index in the high bits, 8 bits of
// weight in the low bits, texel centres at .5.
inline int bilinearFixed(float s) {
    // For s = 2.75 this is 2.25 * 256 = 576: texel 2 with weight 64 towards texel 3. At the centre
    // 2.5 the weight is 0.
    return floorInt((s - 0.5f) * 256.0f);
}

struct StageSampler {
    const SampleView* view = nullptr; // null: no texture, reads opaque white
    int filter = kFilterPoint;
    int addressU = kAddressWrap;
    int addressV = kAddressWrap;
};

// x and y must already be wrapped into the image; the pitch counts pixels, not bytes.
inline uint32_t fetchTexel(const SampleView& v, int x, int y) {
    return v.pixels[static_cast<size_t>(y) * v.pitch + x] | v.alphaOr;
}

// Blends two texel pairs by fx, then the two results by fy. Weights run 0..255 out of 256, so a
// weight of 0 returns the first texel unchanged, and the largest sum, 255 * 256 + 128, fits 16
// bits.
inline uint32_t lerpTexels(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fx, uint32_t fy) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t a = (c00 >> shift) & 255, b = (c10 >> shift) & 255;
        uint32_t c = (c01 >> shift) & 255, d = (c11 >> shift) & 255;
        // Two passes with rounding to 8 bits each, so 16-bit lanes can do the same sums.
        uint32_t top = (a * (256 - fx) + b * fx + 128) >> 8;
        uint32_t bottom = (c * (256 - fx) + d * fx + 128) >> 8;
        out |= ((top * (256 - fy) + bottom * fy + 128) >> 8) << shift;
    }
    return out;
}

inline uint32_t sampleTexture(const StageSampler& s, float u, float v) {
    if (!s.view)
        return 0xFFFFFFFFu;
    const SampleView& view = *s.view;
    float su = texelSpace(u, view.width), sv = texelSpace(v, view.height);
    if (s.filter == kFilterLinear) {
        int tu = bilinearFixed(su), tv = bilinearFixed(sv);
        // The shift rounds down and the mask keeps the rest, also below zero: -64 is texel -1 with
        // weight 192.
        int x0 = tu >> 8, y0 = tv >> 8;
        uint32_t fx = static_cast<uint32_t>(tu & 255), fy = static_cast<uint32_t>(tv & 255);
        int xa = wrapCoord(x0, view.width, s.addressU), xb = wrapCoord(x0 + 1, view.width, s.addressU);
        int ya = wrapCoord(y0, view.height, s.addressV), yb = wrapCoord(y0 + 1, view.height, s.addressV);
        return lerpTexels(fetchTexel(view, xa, ya), fetchTexel(view, xb, ya), fetchTexel(view, xa, yb),
                          fetchTexel(view, xb, yb), fx, fy);
    }
    int x = wrapCoord(floorInt(su), view.width, s.addressU);
    int y = wrapCoord(floorInt(sv), view.height, s.addressV);
    return fetchTexel(view, x, y);
}

inline uint32_t stageArgument(int arg, uint32_t diffuse, uint32_t current, uint32_t texel, uint32_t factor) {
    switch (arg & 0xF) {
    case kTaDiffuse:
        return diffuse;
    case kTaTexture:
        return texel;
    case kTaTFactor:
        return factor;
    default:
        return current;
    }
}

// The 2x and 4x forms scale after mul8 has rounded, then clip: 128 by 128 gives 64, then 128 for
// 2x and 255 for 4x.
inline uint32_t stageChannel(int op, uint32_t a, uint32_t b) {
    switch (op) {
    case kTopSelectArg1:
        return a;
    case kTopSelectArg2:
        return b;
    case kTopModulate:
        return mul8(a, b);
    case kTopModulate2x:
        return std::min<uint32_t>(255, mul8(a, b) * 2);
    case kTopModulate4x:
        return std::min<uint32_t>(255, mul8(a, b) * 4);
    case kTopAdd:
        return std::min<uint32_t>(255, a + b);
    default:
        return a;
    }
}

// The texture-stage cascade: each enabled stage combines its arguments; a disabled colour
// operation ends the cascade; a disabled alpha operation passes the current alpha on.
inline uint32_t combineStages(const DrawState& st, uint32_t diffuse, const uint32_t* texels) {
    uint32_t current = diffuse;
    for (int s = 0; s < kMaxStages; ++s) {
        const StageState& stage = st.stages[s];
        if (stage.colorOp == kTopDisable)
            break;
        uint32_t c1 = stageArgument(stage.colorArg1, diffuse, current, texels[s], st.textureFactor);
        uint32_t c2 = stageArgument(stage.colorArg2, diffuse, current, texels[s], st.textureFactor);
        uint32_t r = stageChannel(stage.colorOp, (c1 >> 16) & 255, (c2 >> 16) & 255);
        uint32_t g = stageChannel(stage.colorOp, (c1 >> 8) & 255, (c2 >> 8) & 255);
        uint32_t b = stageChannel(stage.colorOp, c1 & 255, c2 & 255);
        // Alpha arguments, like the colour ones, read the colour from before this stage; current
        // is replaced only when all four channels are ready.
        uint32_t a = current >> 24;
        if (stage.alphaOp != kTopDisable) {
            uint32_t a1 = stageArgument(stage.alphaArg1, diffuse, current, texels[s], st.textureFactor);
            uint32_t a2 = stageArgument(stage.alphaArg2, diffuse, current, texels[s], st.textureFactor);
            a = stageChannel(stage.alphaOp, a1 >> 24, a2 >> 24);
        }
        current = packArgb(a, r, g, b);
    }
    return current;
}

// Factors are 0..255 with 255 as one, matching mul8. The saturating factor is one for alpha and
// otherwise limited by the room left in the target's alpha.
inline uint32_t blendFactor(int factor, uint32_t srcChannel, uint32_t dstChannel, uint32_t srcAlpha,
                            uint32_t dstAlpha, bool alphaChannel) {
    switch (factor) {
    case kBlendZero:
        return 0;
    case kBlendOne:
        return 255;
    case kBlendSrcColor:
        return srcChannel;
    case kBlendInvSrcColor:
        return 255 - srcChannel;
    case kBlendSrcAlpha:
        return srcAlpha;
    case kBlendInvSrcAlpha:
        return 255 - srcAlpha;
    case kBlendDestAlpha:
        return dstAlpha;
    case kBlendInvDestAlpha:
        return 255 - dstAlpha;
    case kBlendDestColor:
        return dstChannel;
    case kBlendInvDestColor:
        return 255 - dstChannel;
    case kBlendSrcAlphaSat:
        return alphaChannel ? 255 : std::min(srcAlpha, 255 - dstAlpha);
    default:
        return 255;
    }
}

// The products round separately, and their sum is clipped so it cannot carry into the next
// channel. Source 200 at alpha 128 over 100, alpha blended, gives mul8(200, 128) + mul8(100, 127)
// = 100 + 50 = 150.
inline uint32_t blendPixel(int srcFactor, int dstFactor, uint32_t src, uint32_t dst) {
    uint32_t as = src >> 24, ad = dst >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
        bool alpha = shift == 24;
        uint32_t sf = blendFactor(srcFactor, s, d, as, ad, alpha);
        uint32_t df = blendFactor(dstFactor, s, d, as, ad, alpha);
        out |= std::min<uint32_t>(255, mul8(s, sf) + mul8(d, df)) << shift;
    }
    return out;
}

inline bool depthPasses(int func, float z, float stored) {
    switch (func) {
    case kCmpNever:
        return false;
    case kCmpLess:
        return z < stored;
    case kCmpEqual:
        return z == stored;
    case kCmpLessEqual:
        return z <= stored;
    case kCmpGreater:
        return z > stored;
    case kCmpNotEqual:
        return z != stored;
    case kCmpGreaterEqual:
        return z >= stored;
    default:
        return true;
    }
}

inline float clampDepth(float z) {
    return z < 0.0f ? 0.0f : (z > 1.0f ? 1.0f : z);
}

// Interpolated attribute values of one pixel.
struct PixelInputs {
    float z = 0;
    float r = 255, g = 255, b = 255, a = 255;
    float u[kMaxStages] = {};
    float v[kMaxStages] = {};
};

// Shades one pixel that passed coverage and writes it: depth test, stage cascade,
// blending, write in the target's format.
inline void shadeAndWrite(const DrawState& st, const StageSampler* samplers, int px, int py,
                          const PixelInputs& in) {
    // Without the depth test no depth is written either, whatever zWrite says. The caller must
    // keep px and py inside both images and announce the change with touch.
    if (st.zEnable && st.depth) {
        auto* zrow = reinterpret_cast<float*>(st.depth->row(py));
        float z = clampDepth(in.z);
        if (!depthPasses(st.zFunc, z, zrow[px]))
            return;
        if (st.zWrite)
            zrow[px] = z;
    }
    uint32_t diffuse = packArgb(channelFromFloat(in.a), channelFromFloat(in.r), channelFromFloat(in.g),
                                channelFromFloat(in.b));
    uint32_t texels[kMaxStages];
    // Every stage is sampled, even one the cascade will not reach; a stage without a view reads
    // white. The mask picks coordinate set 0 or 1.
    for (int s = 0; s < kMaxStages; ++s)
        texels[s] = sampleTexture(samplers[s], in.u[st.stages[s].texCoordIndex & 1],
                                  in.v[st.stages[s].texCoordIndex & 1]);
    uint32_t color = combineStages(st, diffuse, texels);
    RasterImage& target = *st.target;
    uint8_t* p = target.row(py) + px * target.bytesPerPixel();
    if (st.blendEnable)
        color = blendPixel(st.srcBlend, st.destBlend, color, readArgb(target.format(), p));
    writeArgb(target.format(), p, color);
}

} // namespace Platform::Raster
