#pragma once
// Eight-pixel AVX2 rows, compiled for AVX2 alone and taken only where the processor has it.
#include "platform/raster/RowSupport.h"

#include <bit>
#include <immintrin.h>

namespace Platform::Raster::SpanRows {

// The same rows eight pixels at a time where the processor has AVX2 (checked at run time).
#define RASTER_AVX2 __attribute__((target("avx2")))

RASTER_AVX2 inline __m256i floor8(__m256 s) {
    __m256i i = _mm256_cvttps_epi32(s);
    __m256 back = _mm256_cvtepi32_ps(i);
    return _mm256_add_epi32(i, _mm256_castps_si256(_mm256_cmp_ps(back, s, _CMP_GT_OQ)));
}

RASTER_AVX2 inline __m256i addressU8(__m256i x, int size, int mode) {
    if (mode == kAddressClamp)
        return _mm256_min_epi32(_mm256_max_epi32(x, _mm256_setzero_si256()), _mm256_set1_epi32(size - 1));
    return _mm256_and_si256(x, _mm256_set1_epi32(size - 1));
}

RASTER_AVX2 inline __m256i mul8y(__m256i a, __m256i b) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(255)), 8);
}

// Each pixel's alpha word into all four of its words, in one byte shuffle.
RASTER_AVX2 inline __m256i broadcastAlpha8(__m256i c) {
    return _mm256_shuffle_epi8(c, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6,
                                                   7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
}

// The bilinear mix (a (256 - w) + b w + 128) >> 8 is a + ((b - a) w + 128) >> 8, and the
// rounded high product of (b - a) and w << 7 gives the second term exactly in one step.
// w7 holds the weights shifted left by 7.
RASTER_AVX2 inline __m256i lerp16y(__m256i a, __m256i b, __m256i w7) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w7));
}

RASTER_AVX2 inline __m256i load8(const int* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Textures at most sixteen texels wide (particles, small sheets) keep a texture row in two
// registers: a permute picks a group's texels where a gather would load them one by one.
struct TexelWindow8 {
    __m256i lo, hi;
};

RASTER_AVX2 inline TexelWindow8 loadWindow8(const int* row, int width) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lanes past the row are masked off, so nothing past its last texel is read.
    const __m256i loMask = _mm256_cmpgt_epi32(_mm256_set1_epi32(width), lane);
    const __m256i hiMask = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - 8), lane);
    return {_mm256_maskload_epi32(row, loMask), _mm256_maskload_epi32(row + 8, hiMask)};
}

// The texels at eight indices, each within the window's row.
RASTER_AVX2 inline __m256i pick8(const TexelWindow8& w, __m256i index) {
    const __m256i fromLo = _mm256_permutevar8x32_epi32(w.lo, index);
    const __m256i fromHi = _mm256_permutevar8x32_epi32(w.hi, index);
    return _mm256_blendv_epi8(fromLo, fromHi, _mm256_cmpgt_epi32(index, _mm256_set1_epi32(7)));
}

template <BlendKind Blend>
RASTER_AVX2 inline __m256i shadeHalf8(__m256i texel, __m256i diffuse, __m256i dst) {
    __m256i c = mul8y(texel, diffuse);
    if constexpr (Blend == BlendKind::Alpha) {
        __m256i a = broadcastAlpha8(c);
        return _mm256_add_epi16(mul8y(c, a), mul8y(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    } else if constexpr (Blend == BlendKind::Additive) {
        return _mm256_add_epi16(mul8y(c, broadcastAlpha8(c)), dst);
    } else {
        return c;
    }
}

// Eight texels shaded by the diffuse colour, blended over the target row at px and stored, the
// last group only up to xr.
template <BlendKind Blend>
RASTER_AVX2 inline void shadeStore8(uint32_t* row, int px, int xr, __m256i tex, __m256i diffuse,
                                    __m256i outAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + px));
    __m256i lo16 =
        shadeHalf8<Blend>(_mm256_unpacklo_epi8(tex, zero), diffuse, _mm256_unpacklo_epi8(dst, zero));
    __m256i hi16 =
        shadeHalf8<Blend>(_mm256_unpackhi_epi8(tex, zero), diffuse, _mm256_unpackhi_epi8(dst, zero));
    __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo16, hi16), outAlpha);
    if (px + 7 <= xr) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), out);
    } else {
        alignas(32) uint32_t tail[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(tail), out);
        storeTail(row + px, tail, xr - px + 1);
    }
}

// The constants of one triangle's eight-pixel rows, set up once, and its rows.
template <BlendKind Blend, bool Linear> class Rows8 {
public:
    RASTER_AVX2 Rows8(const DrawState& st, const TriangleSetup& t)
        : st_(st), t_(t), sampler_(t.samplers[0]), view_(*sampler_.view), narrow_(view_.width <= 16) {
        // Constant colour: the colour planes have no slope, so every row gives the same value.
        uint32_t constDiffuse = rowDiffuse(t, 0.0f);
        ax_ = _mm256_set1_ps(t.planes[kAttrU0].ax);
        refX_ = _mm256_set1_ps(t.refX);
        width_ = _mm256_set1_ps(static_cast<float>(view_.width));
        texAlpha_ = _mm256_set1_epi32(static_cast<int>(view_.alphaOr));
        outAlpha_ = _mm256_set1_epi32(static_cast<int>(targetAlphaOr(st)));
        diffuse_ =
            _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(constDiffuse)), _mm256_setzero_si256());
    }

    RASTER_AVX2 void row(int py, int xl, int xr) const;
    // Rows y0..y1 of the rectangle x0..x1: where u does not change down the rectangle (the
    // texture steps of a screen-aligned quad), the texel columns and weights of each group
    // are found once for all rows.
    RASTER_AVX2 void rect(int x0, int x1, int y0, int y1) const;

private:
    // Where a group of eight pixels samples the texture along u: the texel columns (and for
    // filtering, the next columns and the weights between them), and whether the columns
    // run on by one from the first (one plain load instead of a gather).
    struct Columns {
        __m256i i0, i1, wLo, wHi;
        int first;
        bool runs;
    };
    // A screen row's texture rows, as every group of the row reads them.
    struct RowTexels {
        const int *a, *b;
        TexelWindow8 windowA, windowB;
        __m256i wy;
        bool oneRow; // filtering, but the lower row has no weight
    };

    RASTER_AVX2 Columns columns(__m256 base, __m256i pxv) const;
    RASTER_AVX2 RowTexels rowTexels(float vb) const;
    RASTER_AVX2 void shadeGroup(uint32_t* row, int px, int xr, const Columns& c, const RowTexels& r) const;

    const DrawState& st_;
    const TriangleSetup& t_;
    const StageSampler& sampler_;
    const SampleView& view_;
    const bool narrow_; // the texture fits a texel window
    __m256 ax_, refX_, width_;
    __m256i texAlpha_, outAlpha_, diffuse_;
};

template <BlendKind Blend, bool Linear>
RASTER_AVX2 inline typename Rows8<Blend, Linear>::Columns Rows8<Blend, Linear>::columns(__m256 base,
                                                                                        __m256i pxv) const {
    const __m256 lo = _mm256_set1_ps(-4000000.0f), hi = _mm256_set1_ps(4000000.0f);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(pxv), refX_);
    __m256 u = _mm256_add_ps(base, _mm256_mul_ps(ax_, fx));
    __m256 s = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(u, width_), lo), hi);
    Columns c;
    if constexpr (Linear) {
        const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1,
                                                  0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
        const __m256i spreadHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8,
                                                  9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
        __m256i fixed = floor8(_mm256_mul_ps(_mm256_sub_ps(s, _mm256_set1_ps(0.5f)), _mm256_set1_ps(256.0f)));
        __m256i x0 = _mm256_srai_epi32(fixed, 8);
        __m256i w = _mm256_slli_epi32(_mm256_and_si256(fixed, _mm256_set1_epi32(255)), 7);
        c.i0 = addressU8(x0, view_.width, sampler_.addressU);
        c.i1 = addressU8(_mm256_add_epi32(x0, _mm256_set1_epi32(1)), view_.width, sampler_.addressU);
        c.wLo = _mm256_shuffle_epi8(w, spreadLo);
        c.wHi = _mm256_shuffle_epi8(w, spreadHi);
        // Both columns run on by one (no clamp inside the group): four plain loads from one
        // check instead of a check per fetch.
        c.first = _mm256_cvtsi256_si32(c.i0);
        __m256i expected = _mm256_add_epi32(_mm256_set1_epi32(c.first), iota);
        __m256i runs =
            _mm256_and_si256(_mm256_cmpeq_epi32(c.i0, expected),
                             _mm256_cmpeq_epi32(c.i1, _mm256_add_epi32(expected, _mm256_set1_epi32(1))));
        c.runs = _mm256_movemask_epi8(runs) == -1;
    } else {
        c.i0 = addressU8(floor8(s), view_.width, sampler_.addressU);
        c.first = _mm256_cvtsi256_si32(c.i0);
        __m256i expected = _mm256_add_epi32(_mm256_set1_epi32(c.first), iota);
        c.runs = _mm256_movemask_epi8(_mm256_cmpeq_epi32(c.i0, expected)) == -1;
    }
    return c;
}

template <BlendKind Blend, bool Linear>
RASTER_AVX2 inline typename Rows8<Blend, Linear>::RowTexels Rows8<Blend, Linear>::rowTexels(float vb) const {
    TextureRows texRows = textureRows<Linear>(view_, sampler_, vb);
    RowTexels r;
    r.a = reinterpret_cast<const int*>(texRows.a);
    r.b = reinterpret_cast<const int*>(texRows.b);
    r.windowA = r.windowB = TexelWindow8{};
    if (narrow_) {
        r.windowA = loadWindow8(r.a, view_.width);
        if (Linear && texRows.weightY != 0)
            r.windowB = loadWindow8(r.b, view_.width);
    }
    r.wy = _mm256_set1_epi16(static_cast<short>(texRows.weightY << 7));
    r.oneRow = Linear && texRows.weightY == 0;
    return r;
}

template <BlendKind Blend, bool Linear>
RASTER_AVX2 inline void Rows8<Blend, Linear>::shadeGroup(uint32_t* row, int px, int xr, const Columns& col,
                                                         const RowTexels& r) const {
    const __m256i zero = _mm256_setzero_si256();
    __m256i tex;
    if constexpr (Linear) {
        __m256i a, b;
        if (narrow_) {
            a = pick8(r.windowA, col.i0);
            b = pick8(r.windowA, col.i1);
        } else if (col.runs) {
            a = load8(r.a + col.first);
            b = load8(r.a + col.first + 1);
        } else {
            a = _mm256_i32gather_epi32(r.a, col.i0, 4);
            b = _mm256_i32gather_epi32(r.a, col.i1, 4);
        }
        a = _mm256_or_si256(a, texAlpha_);
        b = _mm256_or_si256(b, texAlpha_);
        __m256i topLo = lerp16y(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), col.wLo);
        __m256i topHi = lerp16y(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), col.wHi);
        if (r.oneRow) {
            // The lower row's weight is zero: the mix with it gives the upper row's texels.
            tex = _mm256_packus_epi16(topLo, topHi);
        } else {
            __m256i c, d;
            if (narrow_) {
                c = pick8(r.windowB, col.i0);
                d = pick8(r.windowB, col.i1);
            } else if (col.runs) {
                c = load8(r.b + col.first);
                d = load8(r.b + col.first + 1);
            } else {
                c = _mm256_i32gather_epi32(r.b, col.i0, 4);
                d = _mm256_i32gather_epi32(r.b, col.i1, 4);
            }
            c = _mm256_or_si256(c, texAlpha_);
            d = _mm256_or_si256(d, texAlpha_);
            __m256i botLo = lerp16y(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(d, zero), col.wLo);
            __m256i botHi = lerp16y(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(d, zero), col.wHi);
            tex = _mm256_packus_epi16(lerp16y(topLo, botLo, r.wy), lerp16y(topHi, botHi, r.wy));
        }
    } else {
        __m256i t;
        if (narrow_)
            t = pick8(r.windowA, col.i0);
        else if (col.runs)
            t = load8(r.a + col.first);
        else
            t = _mm256_i32gather_epi32(r.a, col.i0, 4);
        tex = _mm256_or_si256(t, texAlpha_);
    }
    shadeStore8<Blend>(row, px, xr, tex, diffuse_, outAlpha_);
}

template <BlendKind Blend, bool Linear>
RASTER_AVX2 void Rows8<Blend, Linear>::row(int py, int xl, int xr) const {
    const __m256i eight = _mm256_set1_epi32(8);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    float fy = static_cast<float>(py) - t_.refY;
    float ub = t_.planes[kAttrU0].rowBase(fy), vb = t_.planes[kAttrV0].rowBase(fy);
    auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
    prefetchAhead(*st_.target, py, xl, xr);
    const RowTexels texels = rowTexels(vb);
    const __m256 base = _mm256_set1_ps(ub);
    __m256i pxv = _mm256_add_epi32(_mm256_set1_epi32(xl), iota);
    // The last group's load may reach past the span into the row padding (eight pixels
    // need 28 bytes; every row has at least 32 spare); its store stops at the span.
    for (int px = xl; px <= xr; px += 8, pxv = _mm256_add_epi32(pxv, eight))
        shadeGroup(row, px, xr, columns(base, pxv), texels);
}

template <BlendKind Blend, bool Linear>
RASTER_AVX2 void Rows8<Blend, Linear>::rect(int x0, int x1, int y0, int y1) const {
    constexpr int kMostGroups = 16;
    const int groups = (x1 - x0 + 8) / 8;
    if (groups > kMostGroups) {
        for (int py = y0; py <= y1; ++py)
            row(py, x0, x1);
        return;
    }
    const __m256i eight = _mm256_set1_epi32(8);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    Columns cache[kMostGroups];
    uint32_t cachedU = 0;
    bool cached = false;
    for (int py = y0; py <= y1; ++py) {
        float fy = static_cast<float>(py) - t_.refY;
        float ub = t_.planes[kAttrU0].rowBase(fy), vb = t_.planes[kAttrV0].rowBase(fy);
        // The columns depend on the row only through ub: found again only if it changes.
        if (!cached || std::bit_cast<uint32_t>(ub) != cachedU) {
            const __m256 base = _mm256_set1_ps(ub);
            __m256i pxv = _mm256_add_epi32(_mm256_set1_epi32(x0), iota);
            for (int g = 0; g < groups; ++g, pxv = _mm256_add_epi32(pxv, eight))
                cache[g] = columns(base, pxv);
            cachedU = std::bit_cast<uint32_t>(ub);
            cached = true;
        }
        auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
        prefetchAhead(*st_.target, py, x0, x1);
        const RowTexels texels = rowTexels(vb);
        for (int g = 0, px = x0; g < groups; ++g, px += 8)
            shadeGroup(row, px, x1, cache[g], texels);
    }
}

} // namespace Platform::Raster::SpanRows

namespace Platform::Raster::SpanRows {

// Eight-pixel rows of a turned picture: v changes along the row as well as u (a sprite
// rotated a little), so each pixel has its own texture row and vertical weight, and every
// texel is gathered. The arithmetic is the scalar rows', lane by lane.
template <BlendKind Blend, bool Linear> class TurnedRows8 {
public:
    RASTER_AVX2 TurnedRows8(const DrawState& st, const TriangleSetup& t)
        : st_(st), t_(t), sampler_(t.samplers[0]), view_(*sampler_.view) {
        uint32_t constDiffuse = rowDiffuse(t, 0.0f);
        axU_ = _mm256_set1_ps(t.planes[kAttrU0].ax);
        axV_ = _mm256_set1_ps(t.planes[kAttrV0].ax);
        refX_ = _mm256_set1_ps(t.refX);
        width_ = _mm256_set1_ps(static_cast<float>(view_.width));
        height_ = _mm256_set1_ps(static_cast<float>(view_.height));
        pitch_ = _mm256_set1_epi32(view_.pitch);
        texAlpha_ = _mm256_set1_epi32(static_cast<int>(view_.alphaOr));
        outAlpha_ = _mm256_set1_epi32(static_cast<int>(targetAlphaOr(st)));
        diffuse_ =
            _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(constDiffuse)), _mm256_setzero_si256());
    }

    RASTER_AVX2 void row(int py, int xl, int xr) const {
        const __m256i eight = _mm256_set1_epi32(8);
        float fy = static_cast<float>(py) - t_.refY;
        const __m256 baseU = _mm256_set1_ps(t_.planes[kAttrU0].rowBase(fy));
        const __m256 baseV = _mm256_set1_ps(t_.planes[kAttrV0].rowBase(fy));
        auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
        __m256i pxv = _mm256_add_epi32(_mm256_set1_epi32(xl), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        for (int px = xl; px <= xr; px += 8, pxv = _mm256_add_epi32(pxv, eight))
            shadeGroup(row, px, xr, baseU, baseV, pxv);
    }
    RASTER_AVX2 void rect(int x0, int x1, int y0, int y1) const {
        for (int py = y0; py <= y1; ++py)
            row(py, x0, x1);
    }

private:
    static RASTER_AVX2 __m256i address8(__m256i i, int size, int mode) { return addressU8(i, size, mode); }

    RASTER_AVX2 void shadeGroup(uint32_t* row, int px, int xr, __m256 baseU, __m256 baseV,
                                __m256i pxv) const {
        const __m256 lo = _mm256_set1_ps(-4000000.0f), hi = _mm256_set1_ps(4000000.0f);
        const __m256i zero = _mm256_setzero_si256();
        __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(pxv), refX_);
        __m256 u = _mm256_add_ps(baseU, _mm256_mul_ps(axU_, fx));
        __m256 v = _mm256_add_ps(baseV, _mm256_mul_ps(axV_, fx));
        __m256 su = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(u, width_), lo), hi);
        __m256 sv = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(v, height_), lo), hi);
        __m256i tex;
        if constexpr (Linear) {
            const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0,
                                                      1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
            const __m256i spreadHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,
                                                      8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
            const __m256 half = _mm256_set1_ps(0.5f), scale = _mm256_set1_ps(256.0f);
            const __m256i one = _mm256_set1_epi32(1), low8 = _mm256_set1_epi32(255);
            __m256i tu = floor8(_mm256_mul_ps(_mm256_sub_ps(su, half), scale));
            __m256i tv = floor8(_mm256_mul_ps(_mm256_sub_ps(sv, half), scale));
            __m256i x0 = _mm256_srai_epi32(tu, 8), y0 = _mm256_srai_epi32(tv, 8);
            __m256i xa = address8(x0, view_.width, sampler_.addressU);
            __m256i xb = address8(_mm256_add_epi32(x0, one), view_.width, sampler_.addressU);
            __m256i ya = _mm256_mullo_epi32(address8(y0, view_.height, sampler_.addressV), pitch_);
            __m256i yb = _mm256_mullo_epi32(
                address8(_mm256_add_epi32(y0, one), view_.height, sampler_.addressV), pitch_);
            const int* pixels = reinterpret_cast<const int*>(view_.pixels);
            __m256i a =
                _mm256_or_si256(_mm256_i32gather_epi32(pixels, _mm256_add_epi32(ya, xa), 4), texAlpha_);
            __m256i b =
                _mm256_or_si256(_mm256_i32gather_epi32(pixels, _mm256_add_epi32(ya, xb), 4), texAlpha_);
            __m256i c =
                _mm256_or_si256(_mm256_i32gather_epi32(pixels, _mm256_add_epi32(yb, xa), 4), texAlpha_);
            __m256i d =
                _mm256_or_si256(_mm256_i32gather_epi32(pixels, _mm256_add_epi32(yb, xb), 4), texAlpha_);
            __m256i wx = _mm256_slli_epi32(_mm256_and_si256(tu, low8), 7);
            __m256i wy = _mm256_slli_epi32(_mm256_and_si256(tv, low8), 7);
            __m256i wxLo = _mm256_shuffle_epi8(wx, spreadLo), wxHi = _mm256_shuffle_epi8(wx, spreadHi);
            __m256i wyLo = _mm256_shuffle_epi8(wy, spreadLo), wyHi = _mm256_shuffle_epi8(wy, spreadHi);
            __m256i topLo = lerp16y(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wxLo);
            __m256i topHi = lerp16y(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wxHi);
            __m256i botLo = lerp16y(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(d, zero), wxLo);
            __m256i botHi = lerp16y(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(d, zero), wxHi);
            tex = _mm256_packus_epi16(lerp16y(topLo, botLo, wyLo), lerp16y(topHi, botHi, wyHi));
        } else {
            __m256i x = address8(floor8(su), view_.width, sampler_.addressU);
            __m256i y = _mm256_mullo_epi32(address8(floor8(sv), view_.height, sampler_.addressV), pitch_);
            tex = _mm256_or_si256(
                _mm256_i32gather_epi32(reinterpret_cast<const int*>(view_.pixels), _mm256_add_epi32(y, x), 4),
                texAlpha_);
        }
        shadeStore8<Blend>(row, px, xr, tex, diffuse_, outAlpha_);
    }

    const DrawState& st_;
    const TriangleSetup& t_;
    const StageSampler& sampler_;
    const SampleView& view_;
    __m256 axU_, axV_, refX_, width_, height_;
    __m256i pitch_, texAlpha_, outAlpha_, diffuse_;
};

} // namespace Platform::Raster::SpanRows
