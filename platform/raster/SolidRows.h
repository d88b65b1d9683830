#pragma once
// Rows of one solid colour: a triangle whose colour has no slope and whose texture gives one
// colour wherever the triangle reads it (or that has none) gives every pixel the same source
// colour, so the row only blends that colour over the target. A darkening or fading layer over the whole
// screen is drawn this way. The sums are the scalar rows' (mul8 per channel, clamped to 255), so the pixels
// are the same bit for bit.
#include "platform/raster/RowSupport.h"
#include "platform/raster/ScalarRows.h"

#include <algorithm>
#include <emmintrin.h>

namespace Platform::Raster::SpanRows {

// The texels a triangle's texture reads can lie anywhere in it: the rectangle of texels its
// pixels read, found where u and v are largest and smallest over the triangle's bounds (they
// are affine, and evaluated as the rows evaluate them, so the corners hold the extremes);
// clamped as the sampler clamps. False when the reads wrap or mirror past the texture's edge.
struct TexelRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive
};

// The texel indices the triangle's first stage reads before addressing (for bilinear reads,
// both texels of each pair), found at its bounds' corners. False when u or v is not a number.
inline bool readIndices(const TriangleSetup& t, TexelRange& range) {
    const StageSampler& sampler = t.samplers[0];
    const SampleView& view = *sampler.view;
    const Plane& pu = t.planes[kAttrU0];
    const Plane& pv = t.planes[kAttrV0];
    float uLo = 0, uHi = 0, vLo = 0, vHi = 0;
    bool first = true;
    for (int py : {t.minY, t.maxY}) {
        const float fy = static_cast<float>(py) - t.refY;
        for (int px : {t.minX, t.maxX}) {
            const float fx = static_cast<float>(px) - t.refX;
            const float u = texelSpace(pu.at(pu.rowBase(fy), fx), view.width);
            const float v = texelSpace(pv.at(pv.rowBase(fy), fx), view.height);
            uLo = first ? u : std::min(uLo, u);
            uHi = first ? u : std::max(uHi, u);
            vLo = first ? v : std::min(vLo, v);
            vHi = first ? v : std::max(vHi, v);
            first = false;
        }
    }
    const bool linear = sampler.filter == kFilterLinear;
    auto indices = [&](float lo, float hi, int& i0, int& i1) {
        if (!(lo == lo) || !(hi == hi))
            return false; // not a number: leave it to the rows
        if (linear) {
            i0 = bilinearFixed(lo) >> 8;
            i1 = (bilinearFixed(hi) >> 8) + 1;
        } else {
            i0 = floorInt(lo);
            i1 = floorInt(hi);
        }
        return true;
    };
    return indices(uLo, uHi, range.x0, range.x1) && indices(vLo, vHi, range.y0, range.y1);
}

inline bool sampledTexels(const TriangleSetup& t, TexelRange& range) {
    if (!readIndices(t, range))
        return false;
    const StageSampler& sampler = t.samplers[0];
    auto address = [](int size, int mode, int& i0, int& i1) {
        if (i0 >= 0 && i1 < size)
            return true;
        if (mode != kAddressClamp)
            return false;
        i0 = std::clamp(i0, 0, size - 1);
        i1 = std::clamp(i1, 0, size - 1);
        return true;
    };
    return address(sampler.view->width, sampler.addressU, range.x0, range.x1) &&
           address(sampler.view->height, sampler.addressV, range.y0, range.y1);
}

// A picture drawn whole with mirrored (or wrapped) addressing reads no texel past its edges but
// the bilinear neighbour one beyond them, which mirroring maps to the edge texel as clamping
// does: such a triangle's first stage is addressed as clamped, which the vector rows draw.
// Mirroring equals clamping for indices -1..size, wrapping for 0..size-1.
inline void settleAddressing(TriangleSetup& t, int texCoordIndex) {
    StageSampler& sampler = t.samplers[0];
    if (sampler.view == nullptr || t.perspective || (texCoordIndex & 1) != 0)
        return;
    if (sampler.addressU == kAddressClamp && sampler.addressV == kAddressClamp)
        return;
    TexelRange range;
    if (!readIndices(t, range))
        return;
    auto settle = [](int& mode, int size, int i0, int i1) {
        const bool inside = (mode == kAddressMirror && i0 >= -1 && i1 <= size) ||
                            (mode == kAddressWrap && i0 >= 0 && i1 < size);
        if (inside)
            mode = kAddressClamp;
    };
    settle(sampler.addressU, sampler.view->width, range.x0, range.x1);
    settle(sampler.addressV, sampler.view->height, range.y0, range.y1);
}

// Whether the texels of the range are all one colour; ranges of more than `most` texels are
// not looked at.
inline bool rangeIsOneColour(const SampleView& view, const TexelRange& range, long most) {
    const long count = static_cast<long>(range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1);
    if (count > most)
        return false;
    const uint32_t first = fetchTexel(view, range.x0, range.y0);
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            if (fetchTexel(view, x, y) != first)
                return false;
    return true;
}

// The source colour of a triangle that SolidRows draws: its constant diffuse colour modulated
// by the texel every read gives (white without a texture). Bilinear reads of equal texels give
// that texel.
inline uint32_t solidColor(const TriangleSetup& t) {
    const uint32_t diffuse = rowDiffuse(t, 0.0f);
    const StageSampler& sampler = t.samplers[0];
    if (sampler.view == nullptr)
        return diffuse;
    TexelRange range;
    const uint32_t texel = sampledTexels(t, range) ? fetchTexel(*sampler.view, range.x0, range.y0)
                                                   : (sampler.view->pixels[0] | sampler.view->alphaOr);
    return modulate(texel, diffuse);
}

template <BlendKind Blend> class SolidRows {
    static_assert(Blend != BlendKind::Generic, "solid rows blend as the fast rows do");

public:
    SolidRows(const DrawState& st, const TriangleSetup& t) : target_(*st.target) {
        const uint32_t color = solidColor(t);
        const uint32_t alphaOr = targetAlphaOr(st);
        const uint32_t a = color >> 24;
        if constexpr (Blend == BlendKind::None) {
            fill_ = color | alphaOr;
        } else {
            // The source's share of each channel, the same for every pixel.
            uint32_t share = 0;
            for (int shift = 0; shift < 32; shift += 8)
                share |= mul8((color >> shift) & 255, a) << shift;
            share_ = share;
        }
        alphaOr_ = alphaOr;
        inverse_ = 255 - a;
    }

    void row(int py, int xl, int xr) const {
        auto* row = reinterpret_cast<uint32_t*>(target_.row(py));
        prefetchAhead(target_, py, xl, xr);
        int x = xl;
        if constexpr (Blend == BlendKind::None) {
            const __m128i fill = _mm_set1_epi32(static_cast<int>(fill_));
            for (; x + 3 <= xr; x += 4)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), fill);
            for (; x <= xr; ++x)
                row[x] = fill_;
            return;
        }
        const __m128i share = _mm_set1_epi32(static_cast<int>(share_));
        const __m128i alphaOr = _mm_set1_epi32(static_cast<int>(alphaOr_));
        for (; x + 3 <= xr; x += 4) {
            auto* p = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(p, _mm_or_si128(blend4(_mm_loadu_si128(p), share), alphaOr));
        }
        for (; x <= xr; ++x) {
            const __m128i one = blend4(_mm_cvtsi32_si128(static_cast<int>(row[x])), share);
            row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(one)) | alphaOr_;
        }
    }

private:
    // Four target pixels with the source blended over them.
    __m128i blend4(__m128i dst, __m128i share) const {
        if constexpr (Blend == BlendKind::Additive) {
            // mul8(d, 255) is d: the target plus the source's share, clamped.
            return _mm_adds_epu8(dst, share);
        } else {
            // min(255, share + mul8(d, 255 - a)) per channel, in 16-bit lanes.
            const __m128i zero = _mm_setzero_si128();
            const __m128i inverse = _mm_set1_epi16(static_cast<short>(inverse_));
            const __m128i round = _mm_set1_epi16(255);
            const __m128i shareWords = _mm_unpacklo_epi8(share, zero);
            auto half = [&](__m128i d) {
                const __m128i scaled = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inverse), round), 8);
                return _mm_add_epi16(scaled, shareWords);
            };
            return _mm_packus_epi16(half(_mm_unpacklo_epi8(dst, zero)), half(_mm_unpackhi_epi8(dst, zero)));
        }
    }

    RasterImage& target_;
    uint32_t fill_ = 0;
    uint32_t share_ = 0;
    uint32_t alphaOr_ = 0;
    uint32_t inverse_ = 0;
};

} // namespace Platform::Raster::SpanRows
