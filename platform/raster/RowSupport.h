#pragma once
// Shared pieces of the span shading rows: the blend kinds the fast rows specialise on,
// the row colour, and the target prefetch and tail stores.
#include "platform/raster/TriangleSetup.h"

#include <algorithm>
#include <cstdint>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace Platform::Raster::SpanRows {

enum class BlendKind { None, Alpha, Additive, Generic };

// The vertex colour of a row, for triangles whose colour planes have no slope.
inline uint32_t rowDiffuse(const TriangleSetup& t, float fy) {
    return packArgb(
        channelFromFloat(t.planes[kAttrA].rowBase(fy)), channelFromFloat(t.planes[kAttrR].rowBase(fy)),
        channelFromFloat(t.planes[kAttrG].rowBase(fy)), channelFromFloat(t.planes[kAttrB].rowBase(fy)));
}

// Targets without alpha store it as opaque.
inline uint32_t targetAlphaOr(const DrawState& st) {
    return st.target->format() == kFormatX8R8G8B8 ? 0xFF000000u : 0;
}

// The texture rows a screen row reads when v does not change along it (vb + 0 x fx): one
// row for point sampling; two rows and the weight between them for bilinear filtering.
struct TextureRows {
    const uint32_t* a = nullptr;
    const uint32_t* b = nullptr;
    uint32_t weightY = 0;
};

template <bool Linear>
[[gnu::always_inline]] inline TextureRows textureRows(const SampleView& view, const StageSampler& sampler,
                                                      float vb) {
    float sv = texelSpace(vb, view.height);
    auto rowAt = [&](int y) {
        return view.pixels + static_cast<size_t>(wrapCoord(y, view.height, sampler.addressV)) * view.pitch;
    };
    TextureRows rows;
    if constexpr (Linear) {
        int tv = bilinearFixed(sv);
        rows.a = rowAt(tv >> 8);
        rows.b = rowAt((tv >> 8) + 1);
        rows.weightY = static_cast<uint32_t>(tv & 255);
    } else {
        rows.a = rowAt(floorInt(sv));
    }
    return rows;
}

// Target rows lie a pitch apart, so the processor does not fetch the next rows of a span
// by itself, and a blended row would wait on each of its cache lines in turn. The lines a
// few rows below, at about the same span, are asked for ahead of time.
constexpr int kPrefetchRows = 4;

inline void prefetchRow(const RasterImage& target, int y, int xl, int xr) {
    const char* row = reinterpret_cast<const char*>(target.row(y));
    const char* end = row + static_cast<size_t>(xr) * 4 + 63;
    for (const char* p = row + static_cast<size_t>(xl) * 4; p < end; p += 64)
        _mm_prefetch(p, _MM_HINT_T0);
}

inline void prefetchAhead(const RasterImage& target, int py, int xl, int xr) {
    int y = py + kPrefetchRows;
    if (y < target.height())
        prefetchRow(target, y, xl, xr);
}

// The first rows of a triangle have no earlier rows to ask for them: ask for them all at
// once, so their misses overlap instead of following one another.
inline void prefetchFirstRows(const DrawState& st, int minX, int maxX, int y0, int y1) {
    if (st.target->format() != kFormatA8R8G8B8 && st.target->format() != kFormatX8R8G8B8)
        return;
    for (int y = y0; y <= y1 && y < y0 + kPrefetchRows; ++y)
        prefetchRow(*st.target, y, minX, maxX);
}

// The last pixels of a span, written in pieces that end at the span: a wide store reaching past the span
// would cover pixels the next triangle (the other half of a quad) loads right away, and
// such a load must wait until the wide store has left the store buffer.
// Pieces of eight, four, two and one pixels, never a call into a copy routine.
inline void storeTail(uint32_t* dst, const uint32_t* src, int count) {
    auto copy4 = [&](int i) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    };
    int i = 0;
    if (count >= 8) {
        copy4(0);
        copy4(4);
        i = 8;
    }
    if (count - i >= 4) {
        copy4(i);
        i += 4;
    }
    if (count - i >= 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)));
        i += 2;
    }
    if (count - i >= 1)
        dst[i] = src[i];
}

} // namespace Platform::Raster::SpanRows
