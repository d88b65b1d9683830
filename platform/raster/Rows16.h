#pragma once
// Sixteen-pixel AVX-512 rows, compiled for AVX-512 alone and taken only where the processor has it.
#include "platform/raster/RowSupport.h"

#include <bit>
#include <immintrin.h>

namespace Platform::Raster::SpanRows {

// Sixteen pixels at a time where the processor has AVX-512 with byte and word operations.
// (gcc takes the intrinsics' deliberately undefined pass-through operands for
// uninitialised values.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#define RASTER_AVX512 __attribute__((target("avx512f,avx512bw")))

RASTER_AVX512 inline __m512i floor16(__m512 s) {
    __m512i i = _mm512_cvttps_epi32(s);
    __mmask16 up = _mm512_cmp_ps_mask(_mm512_cvtepi32_ps(i), s, _CMP_GT_OQ);
    return _mm512_mask_sub_epi32(i, up, i, _mm512_set1_epi32(1));
}

RASTER_AVX512 inline __m512i addressU16(__m512i x, int size, int mode) {
    if (mode == kAddressClamp)
        return _mm512_min_epi32(_mm512_max_epi32(x, _mm512_setzero_si512()), _mm512_set1_epi32(size - 1));
    return _mm512_and_si512(x, _mm512_set1_epi32(size - 1));
}

// A group's texels from one texture row of `width` texels: one load where the indices run on
// one by one, two loads and a permute where they lie within 32 texels of the first (a picture
// drawn a little smaller or larger than its texels), a gather otherwise. Indices are addressed,
// so they lie inside the row; the loads stop at its end.
RASTER_AVX512 inline __m512i fetch16(const int* row, __m512i index, int width) {
    const int first = _mm_cvtsi128_si32(_mm512_castsi512_si128(index));
    const __m512i offsets = _mm512_sub_epi32(index, _mm512_set1_epi32(first));
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    if (_mm512_cmpeq_epi32_mask(offsets, iota) == 0xFFFF)
        return _mm512_loadu_si512(row + first);
    if (_mm512_cmplt_epu32_mask(offsets, _mm512_set1_epi32(32)) == 0xFFFF) {
        const int left = width - first;
        const __mmask16 lowMask = left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1);
        const __m512i low = _mm512_maskz_loadu_epi32(lowMask, row + first);
        __m512i high = _mm512_setzero_si512();
        if (left > 16) {
            const __mmask16 highMask = left >= 32 ? __mmask16(0xFFFF) : __mmask16((1u << (left - 16)) - 1);
            high = _mm512_maskz_loadu_epi32(highMask, row + first + 16);
        }
        return _mm512_permutex2var_epi32(low, offsets, high);
    }
    return _mm512_i32gather_epi32(index, row, 4);
}

// Textures at most 32 texels wide keep a texture row in two registers: a permute picks a
// group's texels where a gather would load them one by one.
struct TexelWindow16 {
    __m512i lo, hi;
};

RASTER_AVX512 inline TexelWindow16 loadWindow16(const int* row, int width) {
    // Lanes past the row are masked off, so nothing past its last texel is read.
    const auto lanes = [](int n) {
        return static_cast<__mmask16>(n >= 16 ? 0xFFFF : (n <= 0 ? 0 : (1u << n) - 1));
    };
    return {_mm512_maskz_loadu_epi32(lanes(width), row),
            _mm512_maskz_loadu_epi32(lanes(width - 16), row + 16)};
}

// The texels at sixteen indices, each within the window's row.
RASTER_AVX512 inline __m512i pick16(const TexelWindow16& w, __m512i index) {
    return _mm512_permutex2var_epi32(w.lo, index, w.hi);
}

RASTER_AVX512 inline __m512i mul8z(__m512i a, __m512i b) {
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(255)), 8);
}

// Each pixel's alpha word into all four of its words, in one byte shuffle.
RASTER_AVX512 inline __m512i broadcastAlpha16(__m512i c) {
    return _mm512_shuffle_epi8(
        c, _mm512_broadcast_i32x4(_mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15)));
}

// The same mix as lerp16y; w7 holds the weights shifted left by 7.
RASTER_AVX512 inline __m512i lerp16z(__m512i a, __m512i b, __m512i w7) {
    return _mm512_add_epi16(a, _mm512_mulhrs_epi16(_mm512_sub_epi16(b, a), w7));
}

template <BlendKind Blend>
RASTER_AVX512 inline __m512i shadeHalf16(__m512i texel, __m512i diffuse, __m512i dst) {
    __m512i c = mul8z(texel, diffuse);
    if constexpr (Blend == BlendKind::Alpha) {
        __m512i a = broadcastAlpha16(c);
        return _mm512_add_epi16(mul8z(c, a), mul8z(dst, _mm512_sub_epi16(_mm512_set1_epi16(255), a)));
    } else if constexpr (Blend == BlendKind::Additive) {
        return _mm512_add_epi16(mul8z(c, broadcastAlpha16(c)), dst);
    } else {
        return c;
    }
}

// The constants of one triangle's sixteen-pixel rows, set up once, and its rows.
template <BlendKind Blend, bool Linear> class Rows16 {
public:
    RASTER_AVX512 Rows16(const DrawState& st, const TriangleSetup& t)
        : st_(st), t_(t), sampler_(t.samplers[0]), view_(*sampler_.view), narrow_(view_.width <= 32) {
        // Constant colour: the colour planes have no slope, so every row gives the same value.
        uint32_t constDiffuse = rowDiffuse(t, 0.0f);
        ax_ = _mm512_set1_ps(t.planes[kAttrU0].ax);
        refX_ = _mm512_set1_ps(t.refX);
        width_ = _mm512_set1_ps(static_cast<float>(view_.width));
        texAlpha_ = _mm512_set1_epi32(static_cast<int>(view_.alphaOr));
        outAlpha_ = _mm512_set1_epi32(static_cast<int>(targetAlphaOr(st)));
        diffuse_ =
            _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(constDiffuse)), _mm512_setzero_si512());
    }

    RASTER_AVX512 void row(int py, int xl, int xr) const;
    // Rows y0..y1 of the rectangle x0..x1: where u does not change down the rectangle (the
    // texture steps of a screen-aligned quad), the texel columns and weights of each group
    // are found once for all rows.
    RASTER_AVX512 void rect(int x0, int x1, int y0, int y1) const;

private:
    // Where a group of sixteen pixels samples the texture along u: the texel columns (and
    // for filtering, the next columns and the weights between them).
    struct Columns {
        __m512i i0, i1, wLo, wHi;
    };
    // A screen row's texture rows, as every group of the row reads them.
    struct RowTexels {
        const int *a, *b;
        TexelWindow16 windowA, windowB;
        __m512i wy;
        bool oneRow; // filtering, but the lower row has no weight
    };

    RASTER_AVX512 Columns columns(__m512 base, __m512i pxv) const;
    RASTER_AVX512 RowTexels rowTexels(float vb) const;
    RASTER_AVX512 void shadeGroup(uint32_t* row, int px, int xr, __m512i pxv, const Columns& c,
                                  const RowTexels& r) const;
    // The widest rectangle whose columns are found once for all its rows (a 1280-pixel screen
    // fits): wider ones are shaded row by row.
    static constexpr int kMostRectGroups = 96;
    // A group's texels of one texture row, filtered across.
    struct FilteredGroup {
        __m512i texels;
    };
    // Bilinear filtering along one texture row: the group's texels, mixed across.
    RASTER_AVX512 __m512i filterAcross(const int* texRow, const TexelWindow16& window,
                                       const Columns& c) const;
    // Shades a group of sampled texels into the row (lanes past xr are left alone).
    RASTER_AVX512 void storeGroup(uint32_t* row, int px, int xr, __m512i pxv, __m512i tex) const;
    // The rectangle's rows from texture rows filtered across once each (see rect).
    RASTER_AVX512 void filteredRect(int x0, int x1, int y0, int y1, const Columns* cols, int groups) const;

    const DrawState& st_;
    const TriangleSetup& t_;
    const StageSampler& sampler_;
    const SampleView& view_;
    const bool narrow_; // the texture fits a texel window
    __m512 ax_, refX_, width_;
    __m512i texAlpha_, outAlpha_, diffuse_;
};

template <BlendKind Blend, bool Linear>
RASTER_AVX512 inline typename Rows16<Blend, Linear>::Columns
Rows16<Blend, Linear>::columns(__m512 base, __m512i pxv) const {
    const __m512 lo = _mm512_set1_ps(-4000000.0f), hi = _mm512_set1_ps(4000000.0f);
    __m512 fx = _mm512_sub_ps(_mm512_cvtepi32_ps(pxv), refX_);
    __m512 u = _mm512_add_ps(base, _mm512_mul_ps(ax_, fx));
    __m512 s = _mm512_min_ps(_mm512_max_ps(_mm512_mul_ps(u, width_), lo), hi);
    Columns c;
    if constexpr (Linear) {
        const __m512i spreadLo =
            _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5));
        const __m512i spreadHi =
            _mm512_broadcast_i32x4(_mm_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13));
        __m512i fixed =
            floor16(_mm512_mul_ps(_mm512_sub_ps(s, _mm512_set1_ps(0.5f)), _mm512_set1_ps(256.0f)));
        __m512i x0 = _mm512_srai_epi32(fixed, 8);
        __m512i w = _mm512_slli_epi32(_mm512_and_si512(fixed, _mm512_set1_epi32(255)), 7);
        c.i0 = addressU16(x0, view_.width, sampler_.addressU);
        c.i1 = addressU16(_mm512_add_epi32(x0, _mm512_set1_epi32(1)), view_.width, sampler_.addressU);
        c.wLo = _mm512_shuffle_epi8(w, spreadLo);
        c.wHi = _mm512_shuffle_epi8(w, spreadHi);
    } else {
        c.i0 = addressU16(floor16(s), view_.width, sampler_.addressU);
    }
    return c;
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 inline typename Rows16<Blend, Linear>::RowTexels
Rows16<Blend, Linear>::rowTexels(float vb) const {
    TextureRows texRows = textureRows<Linear>(view_, sampler_, vb);
    RowTexels r;
    r.a = reinterpret_cast<const int*>(texRows.a);
    r.b = reinterpret_cast<const int*>(texRows.b);
    r.windowA = r.windowB = TexelWindow16{};
    if (narrow_) {
        r.windowA = loadWindow16(r.a, view_.width);
        if (Linear && texRows.weightY != 0)
            r.windowB = loadWindow16(r.b, view_.width);
    }
    r.wy = _mm512_set1_epi16(static_cast<short>(texRows.weightY << 7));
    r.oneRow = Linear && texRows.weightY == 0;
    return r;
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 inline void Rows16<Blend, Linear>::shadeGroup(uint32_t* row, int px, int xr, __m512i pxv,
                                                            const Columns& col, const RowTexels& r) const {
    const __m512i zero = _mm512_setzero_si512();
    __m512i tex;
    if constexpr (Linear) {
        __m512i a, b;
        if (narrow_) {
            a = pick16(r.windowA, col.i0);
            b = pick16(r.windowA, col.i1);
        } else {
            a = fetch16(r.a, col.i0, view_.width);
            b = fetch16(r.a, col.i1, view_.width);
        }
        a = _mm512_or_si512(a, texAlpha_);
        b = _mm512_or_si512(b, texAlpha_);
        __m512i topLo = lerp16z(_mm512_unpacklo_epi8(a, zero), _mm512_unpacklo_epi8(b, zero), col.wLo);
        __m512i topHi = lerp16z(_mm512_unpackhi_epi8(a, zero), _mm512_unpackhi_epi8(b, zero), col.wHi);
        if (r.oneRow) {
            // The lower row's weight is zero: the mix with it gives the upper row's texels.
            tex = _mm512_packus_epi16(topLo, topHi);
        } else {
            __m512i c, d;
            if (narrow_) {
                c = pick16(r.windowB, col.i0);
                d = pick16(r.windowB, col.i1);
            } else {
                c = fetch16(r.b, col.i0, view_.width);
                d = fetch16(r.b, col.i1, view_.width);
            }
            c = _mm512_or_si512(c, texAlpha_);
            d = _mm512_or_si512(d, texAlpha_);
            __m512i botLo = lerp16z(_mm512_unpacklo_epi8(c, zero), _mm512_unpacklo_epi8(d, zero), col.wLo);
            __m512i botHi = lerp16z(_mm512_unpackhi_epi8(c, zero), _mm512_unpackhi_epi8(d, zero), col.wHi);
            tex = _mm512_packus_epi16(lerp16z(topLo, botLo, r.wy), lerp16z(topHi, botHi, r.wy));
        }
    } else {
        tex = _mm512_or_si512(narrow_ ? pick16(r.windowA, col.i0) : fetch16(r.a, col.i0, view_.width),
                              texAlpha_);
    }
    storeGroup(row, px, xr, pxv, tex);
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 inline __m512i Rows16<Blend, Linear>::filterAcross(const int* texRow,
                                                                 const TexelWindow16& window,
                                                                 const Columns& col) const {
    const __m512i zero = _mm512_setzero_si512();
    __m512i a = narrow_ ? pick16(window, col.i0) : fetch16(texRow, col.i0, view_.width);
    __m512i b = narrow_ ? pick16(window, col.i1) : fetch16(texRow, col.i1, view_.width);
    a = _mm512_or_si512(a, texAlpha_);
    b = _mm512_or_si512(b, texAlpha_);
    return _mm512_packus_epi16(
        lerp16z(_mm512_unpacklo_epi8(a, zero), _mm512_unpacklo_epi8(b, zero), col.wLo),
        lerp16z(_mm512_unpackhi_epi8(a, zero), _mm512_unpackhi_epi8(b, zero), col.wHi));
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 inline void Rows16<Blend, Linear>::storeGroup(uint32_t* row, int px, int xr, __m512i pxv,
                                                            __m512i tex) const {
    const __m512i zero = _mm512_setzero_si512();
    // Whole groups use plain loads and stores: a masked store cannot pass its data on
    // to a later load of the same bytes, which then waits until the store has reached
    // the cache, and blended rows load what was just stored nearby all the time.
    bool full = px + 15 <= xr;
    __m512i dst =
        full ? _mm512_loadu_si512(row + px)
             : _mm512_maskz_loadu_epi32(_mm512_cmple_epi32_mask(pxv, _mm512_set1_epi32(xr)), row + px);
    __m512i lo16 =
        shadeHalf16<Blend>(_mm512_unpacklo_epi8(tex, zero), diffuse_, _mm512_unpacklo_epi8(dst, zero));
    __m512i hi16 =
        shadeHalf16<Blend>(_mm512_unpackhi_epi8(tex, zero), diffuse_, _mm512_unpackhi_epi8(dst, zero));
    __m512i out = _mm512_or_si512(_mm512_packus_epi16(lo16, hi16), outAlpha_);
    if (full) {
        _mm512_storeu_si512(row + px, out);
    } else {
        alignas(64) uint32_t tail[16];
        _mm512_store_si512(tail, out);
        storeTail(row + px, tail, xr - px + 1);
    }
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 void Rows16<Blend, Linear>::row(int py, int xl, int xr) const {
    const __m512i sixteen = _mm512_set1_epi32(16);
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    float fy = static_cast<float>(py) - t_.refY;
    float ub = t_.planes[kAttrU0].rowBase(fy), vb = t_.planes[kAttrV0].rowBase(fy);
    auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
    prefetchAhead(*st_.target, py, xl, xr);
    const RowTexels texels = rowTexels(vb);
    const __m512 base = _mm512_set1_ps(ub);
    __m512i pxv = _mm512_add_epi32(_mm512_set1_epi32(xl), iota);
    // Lanes past the span are masked out of the last group's load and store.
    for (int px = xl; px <= xr; px += 16, pxv = _mm512_add_epi32(pxv, sixteen))
        shadeGroup(row, px, xr, pxv, columns(base, pxv), texels);
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 void Rows16<Blend, Linear>::filteredRect(int x0, int x1, int y0, int y1, const Columns* cols,
                                                       int groups) const {
    // Two texture rows filtered across, and which rows they are: a screen row reads one or
    // two, and the next screen row mostly the same or the next.
    FilteredGroup across[2][kMostRectGroups];
    const int* held[2] = {nullptr, nullptr};
    const __m512i sixteen = _mm512_set1_epi32(16);
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i zero = _mm512_setzero_si512();
    for (int py = y0; py <= y1; ++py) {
        const float fy = static_cast<float>(py) - t_.refY;
        const TextureRows texRows = textureRows<true>(view_, sampler_, t_.planes[kAttrV0].rowBase(fy));
        const auto* a = reinterpret_cast<const int*>(texRows.a);
        const auto* b = reinterpret_cast<const int*>(texRows.b);
        // A row whose lower texture row has no weight takes the upper one's texels.
        const bool oneRow = texRows.weightY == 0;
        // The slots to read from, filling those not held yet (never the other one read).
        int slots[2] = {-1, -1};
        const int* wanted[2] = {a, oneRow ? a : b};
        for (int k = 0; k < 2; ++k)
            for (int slot = 0; slot < 2; ++slot)
                if (held[slot] == wanted[k])
                    slots[k] = slot;
        for (int k = 0; k < 2; ++k) {
            if (slots[k] >= 0)
                continue;
            const int slot = slots[1 - k] == 0 ? 1 : 0;
            const TexelWindow16 window = narrow_ ? loadWindow16(wanted[k], view_.width) : TexelWindow16{};
            for (int g = 0; g < groups; ++g)
                across[slot][g].texels = filterAcross(wanted[k], window, cols[g]);
            held[slot] = wanted[k];
            slots[k] = slot;
            if (oneRow)
                slots[1] = slot;
        }
        const int slotA = slots[0], slotB = slots[1];
        const __m512i wy = _mm512_set1_epi16(static_cast<short>(texRows.weightY << 7));
        auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
        prefetchAhead(*st_.target, py, x0, x1);
        __m512i pxv = _mm512_add_epi32(_mm512_set1_epi32(x0), iota);
        for (int g = 0, px = x0; g < groups; ++g, px += 16, pxv = _mm512_add_epi32(pxv, sixteen)) {
            const __m512i top = across[slotA][g].texels;
            __m512i tex = top;
            if (!oneRow) {
                const __m512i bottom = across[slotB][g].texels;
                tex = _mm512_packus_epi16(
                    lerp16z(_mm512_unpacklo_epi8(top, zero), _mm512_unpacklo_epi8(bottom, zero), wy),
                    lerp16z(_mm512_unpackhi_epi8(top, zero), _mm512_unpackhi_epi8(bottom, zero), wy));
            }
            storeGroup(row, px, x1, pxv, tex);
        }
    }
}

template <BlendKind Blend, bool Linear>
RASTER_AVX512 void Rows16<Blend, Linear>::rect(int x0, int x1, int y0, int y1) const {
    const int groups = (x1 - x0 + 16) / 16;
    if (groups > kMostRectGroups) {
        for (int py = y0; py <= y1; ++py)
            row(py, x0, x1);
        return;
    }
    const __m512i sixteen = _mm512_set1_epi32(16);
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    Columns cache[kMostRectGroups];
    if constexpr (Linear) {
        // Where u is the same on every row (the texture steps of a screen-aligned quad), the
        // columns are the same too, and filtering is done across each texture row once: the
        // mix of two rows mixed across is the very value shadeGroup finds, since a mix of two
        // bytes lies between them and keeping it as a byte loses nothing.
        const float ub = t_.planes[kAttrU0].rowBase(static_cast<float>(y0) - t_.refY);
        bool sameU = true;
        for (int py = y0 + 1; py <= y1 && sameU; ++py)
            sameU = std::bit_cast<uint32_t>(t_.planes[kAttrU0].rowBase(static_cast<float>(py) - t_.refY)) ==
                    std::bit_cast<uint32_t>(ub);
        if (sameU) {
            const __m512 base = _mm512_set1_ps(ub);
            __m512i pxv = _mm512_add_epi32(_mm512_set1_epi32(x0), iota);
            for (int g = 0; g < groups; ++g, pxv = _mm512_add_epi32(pxv, sixteen))
                cache[g] = columns(base, pxv);
            filteredRect(x0, x1, y0, y1, cache, groups);
            return;
        }
    }
    uint32_t cachedU = 0;
    bool cached = false;
    for (int py = y0; py <= y1; ++py) {
        float fy = static_cast<float>(py) - t_.refY;
        float ub = t_.planes[kAttrU0].rowBase(fy), vb = t_.planes[kAttrV0].rowBase(fy);
        // The columns depend on the row only through ub: found again only if it changes.
        if (!cached || std::bit_cast<uint32_t>(ub) != cachedU) {
            const __m512 base = _mm512_set1_ps(ub);
            __m512i pxv = _mm512_add_epi32(_mm512_set1_epi32(x0), iota);
            for (int g = 0; g < groups; ++g, pxv = _mm512_add_epi32(pxv, sixteen))
                cache[g] = columns(base, pxv);
            cachedU = std::bit_cast<uint32_t>(ub);
            cached = true;
        }
        auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
        prefetchAhead(*st_.target, py, x0, x1);
        const RowTexels texels = rowTexels(vb);
        __m512i pxv = _mm512_add_epi32(_mm512_set1_epi32(x0), iota);
        for (int g = 0, px = x0; g < groups; ++g, px += 16, pxv = _mm512_add_epi32(pxv, sixteen))
            shadeGroup(row, px, x1, pxv, cache[g], texels);
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
} // namespace Platform::Raster::SpanRows
