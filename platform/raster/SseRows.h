/*
 * Draws a row in groups of four pixels: x positions become texture coordinates, then addressed
 * texel indices, texels, shaded colours and finally one store. The texture rows and the diffuse
 * colour are picked once per screen row, so only u varies inside the loop. Colours are widened to
 * 16 bits per channel for the arithmetic, two pixels to a register, and packed back with
 * saturation. A change to the rounding or order of a step here must be matched in the scalar rows,
 * or the two will draw different pixels.
 */
#pragma once
// Four-pixel SSE2 rows.
#include "platform/raster/RowSupport.h"

#include <emmintrin.h>

namespace Platform::Raster::SpanRows {

// SSE2 rows for the commonest case: texture x constant colour, affine, the texture row
// fixed along the screen row (v does not change with x), clamped or power-of-two wrapped
// u. Every value is computed with the same single-precision operations as the scalar
// rules, four pixels at a time, so the result is bit-identical.
inline __m128i floor4(__m128 s) {
    // The conversion truncates towards zero, so negative fractions come out one too high: -1.25
    // gives -1, which is greater than -1.25, and the mask's -1 brings it to -2. The input must fit
    // a 32-bit integer.
    __m128i i = _mm_cvttps_epi32(s);
    __m128 back = _mm_cvtepi32_ps(i);
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(back, s))); // -1 where truncation rounded up
}

inline __m128i addressU4(__m128i x, int size, int mode) {
    if (mode == kAddressClamp) {
        // The sign shift makes a mask of ones for negative lanes, which clears them to 0; SSE2 has
        // no 32-bit minimum or maximum.
        x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);
        __m128i last = _mm_set1_epi32(size - 1);
        __m128i over = _mm_cmpgt_epi32(x, last);
        return _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, x));
    }
    // Negative indices wrap as well: -1 & 63 is 63. Every mode but clamp ends here, so mirrored
    // addressing must not be passed in.
    return _mm_and_si128(x, _mm_set1_epi32(size - 1)); // wrap, power-of-two size
}

inline __m128i mul8x(__m128i a, __m128i b) {
    // With both factors in 0..255 the largest sum is 65025 + 255 = 65280, which still fits an
    // unsigned 16-bit lane. The added 255 makes a factor of 255 leave the other unchanged.
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(255)), 8);
}

inline __m128i broadcastAlpha(__m128i c) {
    // Alpha is the top byte of a pixel and so lane 3 of its four; it is copied over the alpha lane
    // too, as blendAlpha scales alpha by itself.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Bilinear mix of two 16-bit pixel pairs with per-pixel weights w (0..256).
inline __m128i lerp16(__m128i a, __m128i b, __m128i w) {
    __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    // The weights add up to 256, so the sum stays at or below 65280 and the rounding 128 cannot
    // overflow the lane. Mixing 10 and 20 with w 64 gives (1920 + 1280 + 128) >> 8 = 13.
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Weights of two pixels spread over their four channel lanes.
inline __m128i pairWeights(uint32_t w0, uint32_t w1) {
    return _mm_setr_epi16(static_cast<short>(w0), static_cast<short>(w0), static_cast<short>(w0),
                          static_cast<short>(w0), static_cast<short>(w1), static_cast<short>(w1),
                          static_cast<short>(w1), static_cast<short>(w1));
}

// Shades two pixels held as 16-bit channels. The sums are returned unclamped, up to 510 for the
// additive blend, and rely on the caller's saturating pack to limit them to 255.
template <BlendKind Blend> inline __m128i shadeHalf(__m128i texel, __m128i diffuse, __m128i dst) {
    __m128i c = mul8x(texel, diffuse);
    if constexpr (Blend == BlendKind::Alpha) {
        __m128i a = broadcastAlpha(c);
        return _mm_add_epi16(mul8x(c, a), mul8x(dst, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    } else if constexpr (Blend == BlendKind::Additive) {
        return _mm_add_epi16(mul8x(c, broadcastAlpha(c)), dst); // d x ONE is d itself
    } else {
        return c;
    }
}

template <BlendKind Blend, bool Linear>
inline void simdRow(const DrawState& st, const TriangleSetup& t, int py, int xl, int xr) {
    float fy = static_cast<float>(py) - t.refY;
    const Plane& pu = t.planes[kAttrU0];
    const Plane& pv = t.planes[kAttrV0];
    float ub = pu.rowBase(fy), vb = pv.rowBase(fy);
    uint32_t constDiffuse = rowDiffuse(t, fy);
    uint32_t alphaOr = targetAlphaOr(st);
    auto* row = reinterpret_cast<uint32_t*>(st.target->row(py));
    const StageSampler& sampler = t.samplers[0];
    const SampleView& view = *sampler.view;
    // v is taken from the row base alone, which holds only while v has no slope in x.
    TextureRows texRows = textureRows<Linear>(view, sampler, vb);
    const uint32_t* rowA = texRows.a;
    const uint32_t* rowB = texRows.b;
    uint32_t weightY = texRows.weightY;
    const __m128 ax = _mm_set1_ps(pu.ax), base = _mm_set1_ps(ub), refX = _mm_set1_ps(t.refX);
    const __m128 width = _mm_set1_ps(static_cast<float>(view.width));
    const __m128 lo = _mm_set1_ps(-4000000.0f), hi = _mm_set1_ps(4000000.0f);
    const __m128i zero = _mm_setzero_si128();
    const __m128i texAlpha = _mm_set1_epi32(static_cast<int>(view.alphaOr));
    const __m128i outAlpha = _mm_set1_epi32(static_cast<int>(alphaOr));
    const __m128i diffuse = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(constDiffuse)), zero);
    const __m128i wy = _mm_set1_epi16(static_cast<short>(weightY));
    __m128i pxv = _mm_setr_epi32(xl, xl + 1, xl + 2, xl + 3);
    const __m128i four = _mm_set1_epi32(4);
    const __m128i lastX = _mm_set1_epi32(xr);
    alignas(16) int32_t idx[4], idx2[4], wx[4];
    alignas(16) uint32_t texels[4];
    // The last group may reach up to three pixels past the span: rows are padded, texel
    // indices are addressed like any other, and the store keeps those pixels as they were.
    for (int px = xl; px <= xr; px += 4, pxv = _mm_add_epi32(pxv, four)) {
        // Each group converts its integer x positions afresh instead of adding to a float, so
        // rounding errors do not build up along the row.
        __m128 fx = _mm_sub_ps(_mm_cvtepi32_ps(pxv), refX);
        __m128 u = _mm_add_ps(base, _mm_mul_ps(ax, fx));
        // The limits keep the later conversion in range, even after the bilinear scaling by 256.
        // The operand order matters: when u is not a number, the maximum returns its second
        // operand, lo, so the index can still be addressed.
        __m128 s = _mm_min_ps(_mm_max_ps(_mm_mul_ps(u, width), lo), hi);
        __m128i tex;
        if constexpr (Linear) {
            // Texel centres lie at half positions, hence the 0.5. For s = 3.25 this gives 2.75 x
            // 256 = 704: texel 2, with weight 192 for texel 3.
            __m128i fixed = floor4(_mm_mul_ps(_mm_sub_ps(s, _mm_set1_ps(0.5f)), _mm_set1_ps(256.0f)));
            __m128i x0 = _mm_srai_epi32(fixed, 8);
            _mm_store_si128(reinterpret_cast<__m128i*>(wx), _mm_and_si128(fixed, _mm_set1_epi32(255)));
            _mm_store_si128(reinterpret_cast<__m128i*>(idx), addressU4(x0, view.width, sampler.addressU));
            // The neighbour is addressed on its own, so at the right edge it wraps to texel 0 or
            // stays on the last one, instead of reading past the row.
            _mm_store_si128(reinterpret_cast<__m128i*>(idx2),
                            addressU4(_mm_add_epi32(x0, _mm_set1_epi32(1)), view.width, sampler.addressU));
            __m128i a = _mm_setr_epi32(static_cast<int>(rowA[idx[0]]), static_cast<int>(rowA[idx[1]]),
                                       static_cast<int>(rowA[idx[2]]), static_cast<int>(rowA[idx[3]]));
            __m128i b = _mm_setr_epi32(static_cast<int>(rowA[idx2[0]]), static_cast<int>(rowA[idx2[1]]),
                                       static_cast<int>(rowA[idx2[2]]), static_cast<int>(rowA[idx2[3]]));
            __m128i c = _mm_setr_epi32(static_cast<int>(rowB[idx[0]]), static_cast<int>(rowB[idx[1]]),
                                       static_cast<int>(rowB[idx[2]]), static_cast<int>(rowB[idx[3]]));
            __m128i d = _mm_setr_epi32(static_cast<int>(rowB[idx2[0]]), static_cast<int>(rowB[idx2[1]]),
                                       static_cast<int>(rowB[idx2[2]]), static_cast<int>(rowB[idx2[3]]));
            a = _mm_or_si128(a, texAlpha);
            b = _mm_or_si128(b, texAlpha);
            c = _mm_or_si128(c, texAlpha);
            d = _mm_or_si128(d, texAlpha);
            __m128i w01 = pairWeights(static_cast<uint32_t>(wx[0]), static_cast<uint32_t>(wx[1]));
            __m128i w23 = pairWeights(static_cast<uint32_t>(wx[2]), static_cast<uint32_t>(wx[3]));
            __m128i topLo = lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), w01);
            __m128i topHi = lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), w23);
            __m128i botLo = lerp16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), w01);
            __m128i botHi = lerp16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), w23);
            // The x mixes come first and each pass rounds to whole values, so swapping the passes
            // could change the result.
            __m128i lo16 = lerp16(topLo, botLo, wy), hi16 = lerp16(topHi, botHi, wy);
            tex = _mm_packus_epi16(lo16, hi16);
        } else {
            __m128i index = addressU4(floor4(s), view.width, sampler.addressU);
            int first = _mm_cvtsi128_si32(index);
            __m128i expected = _mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3));
            // Four consecutive indices, as when a picture is drawn at its own size, are fetched
            // with one load. The test follows addressing, so a match lies wholly inside the row;
            // 62, 63, 0, 1 in a 64-texel row fails it and is read singly.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(index, expected)) == 0xFFFF) {
                tex = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowA + first));
            } else {
                _mm_store_si128(reinterpret_cast<__m128i*>(idx), index);
                texels[0] = rowA[idx[0]];
                texels[1] = rowA[idx[1]];
                texels[2] = rowA[idx[2]];
                texels[3] = rowA[idx[3]];
                tex = _mm_load_si128(reinterpret_cast<const __m128i*>(texels));
            }
            tex = _mm_or_si128(tex, texAlpha);
        }
        // The target is read even when nothing is blended, because the last group needs its old
        // pixels.
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + px));
        __m128i lo16 = shadeHalf<Blend>(_mm_unpacklo_epi8(tex, zero), diffuse, _mm_unpacklo_epi8(dst, zero));
        __m128i hi16 = shadeHalf<Blend>(_mm_unpackhi_epi8(tex, zero), diffuse, _mm_unpackhi_epi8(dst, zero));
        __m128i out = _mm_or_si128(_mm_packus_epi16(lo16, hi16), outAlpha);
        // With xr = 9 and a group starting at 8, lanes 10 and 11 are kept. They take dst as
        // loaded, without outAlpha, so the full-width store leaves their values unchanged.
        if (px + 3 > xr) {
            __m128i keep = _mm_cmpgt_epi32(pxv, lastX);
            out = _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, out));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + px), out);
    }
}

} // namespace Platform::Raster::SpanRows
