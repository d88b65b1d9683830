#pragma once
// Eight-pixel AVX2 rows, compiled for AVX2 alone and taken only where the processor has it.
#include "platform/raster/RowSupport.h"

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

RASTER_AVX2 inline __m256i broadcastAlpha8(__m256i c) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

// The bilinear mix (a (256 - w) + b w + 128) >> 8 is a + ((b - a) w + 128) >> 8, and the
// rounded high product of (b - a) and w << 7 gives the second term exactly in one step.
// w7 holds the weights shifted left by 7.
RASTER_AVX2 inline __m256i lerp16y(__m256i a, __m256i b, __m256i w7) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w7));
}

// Eight texels of one texture row: one load when the indices run on by one, as they do for
// blits drawn at their own size, else a gather.
RASTER_AVX2 inline __m256i fetch8(const int* row, __m256i index) {
    int first = _mm256_cvtsi256_si32(index);
    __m256i expected = _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(index, expected)) == -1)
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first));
    return _mm256_i32gather_epi32(row, index, 4);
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

private:
    const DrawState& st_;
    const TriangleSetup& t_;
    const StageSampler& sampler_;
    const SampleView& view_;
    const bool narrow_; // the texture fits a texel window
    __m256 ax_, refX_, width_;
    __m256i texAlpha_, outAlpha_, diffuse_;
};

template <BlendKind Blend, bool Linear>
RASTER_AVX2 void Rows8<Blend, Linear>::row(int py, int xl, int xr) const {
    const __m256 lo = _mm256_set1_ps(-4000000.0f), hi = _mm256_set1_ps(4000000.0f);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1, 0,
                                              1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8,
                                              9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i eight = _mm256_set1_epi32(8);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const SampleView& view = view_;
    float fy = static_cast<float>(py) - t_.refY;
    float ub = t_.planes[kAttrU0].rowBase(fy), vb = t_.planes[kAttrV0].rowBase(fy);
    auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
    prefetchAhead(*st_.target, py, xl, xr);
    TextureRows texRows = textureRows<Linear>(view, sampler_, vb);
    const int* rowA = reinterpret_cast<const int*>(texRows.a);
    const int* rowB = reinterpret_cast<const int*>(texRows.b);
    uint32_t weightY = texRows.weightY;
    TexelWindow8 windowA{}, windowB{};
    if (narrow_) {
        windowA = loadWindow8(rowA, view.width);
        if constexpr (Linear)
            windowB = loadWindow8(rowB, view.width);
    }
    const __m256 base = _mm256_set1_ps(ub);
    const __m256i wy = _mm256_set1_epi16(static_cast<short>(weightY << 7));
    __m256i pxv = _mm256_add_epi32(_mm256_set1_epi32(xl), iota);
    // The last group's load may reach past the span into the row padding (eight pixels
    // need 28 bytes; every row has at least 32 spare); its store stops at the span.
    for (int px = xl; px <= xr; px += 8, pxv = _mm256_add_epi32(pxv, eight)) {
        __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(pxv), refX_);
        __m256 u = _mm256_add_ps(base, _mm256_mul_ps(ax_, fx));
        __m256 s = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(u, width_), lo), hi);
        __m256i tex;
        if constexpr (Linear) {
            __m256i fixed =
                floor8(_mm256_mul_ps(_mm256_sub_ps(s, _mm256_set1_ps(0.5f)), _mm256_set1_ps(256.0f)));
            __m256i x0 = _mm256_srai_epi32(fixed, 8);
            __m256i w = _mm256_slli_epi32(_mm256_and_si256(fixed, _mm256_set1_epi32(255)), 7);
            __m256i i0 = addressU8(x0, view.width, sampler_.addressU);
            __m256i i1 = addressU8(_mm256_add_epi32(x0, _mm256_set1_epi32(1)), view.width, sampler_.addressU);
            // Both columns run on by one (no clamp inside the group): four plain loads
            // from one check instead of a check per fetch.
            int first = _mm256_cvtsi256_si32(i0);
            __m256i expected = _mm256_add_epi32(_mm256_set1_epi32(first), iota);
            __m256i runs =
                _mm256_and_si256(_mm256_cmpeq_epi32(i0, expected),
                                 _mm256_cmpeq_epi32(i1, _mm256_add_epi32(expected, _mm256_set1_epi32(1))));
            __m256i a, b, c, d;
            if (narrow_) {
                a = pick8(windowA, i0);
                b = pick8(windowA, i1);
                c = pick8(windowB, i0);
                d = pick8(windowB, i1);
            } else if (_mm256_movemask_epi8(runs) == -1) {
                a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowA + first));
                b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowA + first + 1));
                c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowB + first));
                d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowB + first + 1));
            } else {
                a = fetch8(rowA, i0);
                b = fetch8(rowA, i1);
                c = fetch8(rowB, i0);
                d = fetch8(rowB, i1);
            }
            a = _mm256_or_si256(a, texAlpha_);
            b = _mm256_or_si256(b, texAlpha_);
            c = _mm256_or_si256(c, texAlpha_);
            d = _mm256_or_si256(d, texAlpha_);
            __m256i wLo = _mm256_shuffle_epi8(w, spreadLo), wHi = _mm256_shuffle_epi8(w, spreadHi);
            __m256i topLo = lerp16y(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wLo);
            __m256i topHi = lerp16y(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wHi);
            __m256i botLo = lerp16y(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(d, zero), wLo);
            __m256i botHi = lerp16y(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(d, zero), wHi);
            tex = _mm256_packus_epi16(lerp16y(topLo, botLo, wy), lerp16y(topHi, botHi, wy));
        } else {
            __m256i i0 = addressU8(floor8(s), view.width, sampler_.addressU);
            tex = _mm256_or_si256(narrow_ ? pick8(windowA, i0) : fetch8(rowA, i0), texAlpha_);
        }
        __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + px));
        __m256i lo16 =
            shadeHalf8<Blend>(_mm256_unpacklo_epi8(tex, zero), diffuse_, _mm256_unpacklo_epi8(dst, zero));
        __m256i hi16 =
            shadeHalf8<Blend>(_mm256_unpackhi_epi8(tex, zero), diffuse_, _mm256_unpackhi_epi8(dst, zero));
        __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo16, hi16), outAlpha_);
        if (px + 7 <= xr) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), out);
        } else {
            alignas(32) uint32_t tail[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(tail), out);
            storeTail(row + px, tail, xr - px + 1);
        }
    }
}

} // namespace Platform::Raster::SpanRows
