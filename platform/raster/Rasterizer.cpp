#include "platform/raster/Rasterizer.h"

#include "platform/raster/LineRaster.h"
#include "platform/raster/SpanWalker.h"
#include "platform/raster/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstring>
#include <emmintrin.h>
#include <functional>
#include <immintrin.h>
#include <thread>

namespace Platform::Raster {

namespace {

constexpr int kBandShift = 4; // rows per band = 16
constexpr long kParallelPixels = 8 * 1024;
constexpr int kSerialDrawsAfterStall = 64;

enum BlendKind { kBlendNone, kBlendAlpha, kBlendAdditive, kBlendGeneric };

struct Plan {
    bool fast = false; // the modulate pipeline into a 32-bit target without depth
    int blend = kBlendNone;
};

bool isDiffuseArg(int a) {
    return (a & 0xF) == kTaDiffuse || (a & 0xF) == kTaCurrent;
}

bool isTextureTimesDiffuse(int op, int a1, int a2) {
    if (op != kTopModulate)
        return false;
    return ((a1 & 0xF) == kTaTexture && isDiffuseArg(a2)) || ((a2 & 0xF) == kTaTexture && isDiffuseArg(a1));
}

Plan makePlan(const DrawState& st) {
    Plan plan;
    uint32_t f = st.target->format();
    if (f != kFormatA8R8G8B8 && f != kFormatX8R8G8B8)
        return plan;
    if (st.zEnable && st.depth)
        return plan;
    const StageState& s0 = st.stages[0];
    if (!isTextureTimesDiffuse(s0.colorOp, s0.colorArg1, s0.colorArg2) ||
        !isTextureTimesDiffuse(s0.alphaOp, s0.alphaArg1, s0.alphaArg2) || (s0.texCoordIndex & 1) != 0)
        return plan;
    if (st.stages[1].colorOp != kTopDisable)
        return plan;
    plan.fast = true;
    if (!st.blendEnable)
        plan.blend = kBlendNone;
    else if (st.srcBlend == kBlendSrcAlpha && st.destBlend == kBlendInvSrcAlpha)
        plan.blend = kBlendAlpha;
    else if (st.srcBlend == kBlendSrcAlpha && st.destBlend == kBlendOne)
        plan.blend = kBlendAdditive;
    else
        plan.blend = kBlendGeneric;
    return plan;
}

void genericRow(const DrawState& st, const TriangleSetup& t, int py, int xl, int xr) {
    float fy = static_cast<float>(py) - t.refY;
    float base[kAttrCount];
    for (int a = 0; a < kAttrCount; ++a)
        base[a] = t.planes[a].rowBase(fy);
    for (int px = xl; px <= xr; ++px) {
        float fx = static_cast<float>(px) - t.refX;
        float values[kAttrCount];
        for (int a = 0; a < kAttrCount; ++a)
            values[a] = t.planes[a].at(base[a], fx);
        shadeAndWrite(st, t.samplers, px, py, t.inputsFrom(values));
    }
}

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

inline uint32_t modulate(uint32_t t, uint32_t d) {
    return packArgb(mul8(t >> 24, d >> 24), mul8((t >> 16) & 255, (d >> 16) & 255),
                    mul8((t >> 8) & 255, (d >> 8) & 255), mul8(t & 255, d & 255));
}

inline uint32_t blendAlpha(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t v = mul8((s >> shift) & 255, a) + mul8((d >> shift) & 255, ia);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

inline uint32_t blendAdditive(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t v = mul8((s >> shift) & 255, a) + mul8((d >> shift) & 255, 255);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

template <int Blend, bool Textured, bool Linear, bool ConstColor>
void fastRow(const DrawState& st, const TriangleSetup& t, int py, int xl, int xr) {
    float fy = static_cast<float>(py) - t.refY;
    const Plane& pu = t.planes[kAttrU0];
    const Plane& pv = t.planes[kAttrV0];
    float ub = pu.rowBase(fy), vb = pv.rowBase(fy);
    float cb[4];
    for (int c = 0; c < 4; ++c)
        cb[c] = t.planes[kAttrR + c].rowBase(fy);
    uint32_t constDiffuse = rowDiffuse(t, fy);
    uint32_t alphaOr = targetAlphaOr(st);
    auto* row = reinterpret_cast<uint32_t*>(st.target->row(py));
    const StageSampler& sampler = t.samplers[0];
    for (int px = xl; px <= xr; ++px) {
        float fx = static_cast<float>(px) - t.refX;
        uint32_t diffuse;
        if constexpr (ConstColor) {
            diffuse = constDiffuse;
        } else {
            diffuse = packArgb(channelFromFloat(t.planes[kAttrA].at(cb[3], fx)),
                               channelFromFloat(t.planes[kAttrR].at(cb[0], fx)),
                               channelFromFloat(t.planes[kAttrG].at(cb[1], fx)),
                               channelFromFloat(t.planes[kAttrB].at(cb[2], fx)));
        }
        uint32_t color = diffuse;
        if constexpr (Textured) {
            float u = pu.at(ub, fx), v = pv.at(vb, fx);
            uint32_t texel;
            const SampleView& view = *sampler.view;
            float su = texelSpace(u, view.width), sv = texelSpace(v, view.height);
            if constexpr (Linear) {
                int tu = bilinearFixed(su), tv = bilinearFixed(sv);
                int x0 = tu >> 8, y0 = tv >> 8;
                int xa = wrapCoord(x0, view.width, sampler.addressU);
                int xb = wrapCoord(x0 + 1, view.width, sampler.addressU);
                int ya = wrapCoord(y0, view.height, sampler.addressV);
                int yb = wrapCoord(y0 + 1, view.height, sampler.addressV);
                texel = lerpTexels(fetchTexel(view, xa, ya), fetchTexel(view, xb, ya),
                                   fetchTexel(view, xa, yb), fetchTexel(view, xb, yb),
                                   static_cast<uint32_t>(tu & 255), static_cast<uint32_t>(tv & 255));
            } else {
                texel = fetchTexel(view, wrapCoord(floorInt(su), view.width, sampler.addressU),
                                   wrapCoord(floorInt(sv), view.height, sampler.addressV));
            }
            color = modulate(texel, diffuse);
        }
        uint32_t& dst = row[px];
        if constexpr (Blend == kBlendAlpha)
            color = blendAlpha(color, dst);
        else if constexpr (Blend == kBlendAdditive)
            color = blendAdditive(color, dst);
        else if constexpr (Blend == kBlendGeneric)
            color = blendPixel(st.srcBlend, st.destBlend, color, dst | alphaOr);
        dst = color | alphaOr;
    }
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

inline void prefetchAhead(RasterImage& target, int py, int xl, int xr) {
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

// SSE2 rows for the commonest case: texture x constant colour, affine, the texture row
// fixed along the screen row (v does not change with x), clamped or power-of-two wrapped
// u. Every value is computed with the same single-precision operations as the scalar
// rules, four pixels at a time, so the result is bit-identical.
inline __m128i floor4(__m128 s) {
    __m128i i = _mm_cvttps_epi32(s);
    __m128 back = _mm_cvtepi32_ps(i);
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(back, s))); // -1 where truncation rounded up
}

inline __m128i addressU4(__m128i x, int size, int mode) {
    if (mode == kAddressClamp) {
        x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);
        __m128i last = _mm_set1_epi32(size - 1);
        __m128i over = _mm_cmpgt_epi32(x, last);
        return _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, x));
    }
    return _mm_and_si128(x, _mm_set1_epi32(size - 1)); // wrap, power-of-two size
}

inline __m128i mul8x(__m128i a, __m128i b) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(255)), 8);
}

inline __m128i broadcastAlpha(__m128i c) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Bilinear mix of two 16-bit pixel pairs with per-pixel weights w (0..256).
inline __m128i lerp16(__m128i a, __m128i b, __m128i w) {
    __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Weights of two pixels spread over their four channel lanes.
inline __m128i pairWeights(uint32_t w0, uint32_t w1) {
    return _mm_setr_epi16(static_cast<short>(w0), static_cast<short>(w0), static_cast<short>(w0),
                          static_cast<short>(w0), static_cast<short>(w1), static_cast<short>(w1),
                          static_cast<short>(w1), static_cast<short>(w1));
}

template <int Blend> inline __m128i shadeHalf(__m128i texel, __m128i diffuse, __m128i dst) {
    __m128i c = mul8x(texel, diffuse);
    if constexpr (Blend == kBlendAlpha) {
        __m128i a = broadcastAlpha(c);
        return _mm_add_epi16(mul8x(c, a), mul8x(dst, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    } else if constexpr (Blend == kBlendAdditive) {
        return _mm_add_epi16(mul8x(c, broadcastAlpha(c)), dst); // d x ONE is d itself
    } else {
        return c;
    }
}

template <int Blend, bool Linear>
void simdRow(const DrawState& st, const TriangleSetup& t, int py, int xl, int xr) {
    float fy = static_cast<float>(py) - t.refY;
    const Plane& pu = t.planes[kAttrU0];
    const Plane& pv = t.planes[kAttrV0];
    float ub = pu.rowBase(fy), vb = pv.rowBase(fy);
    uint32_t constDiffuse = rowDiffuse(t, fy);
    uint32_t alphaOr = targetAlphaOr(st);
    auto* row = reinterpret_cast<uint32_t*>(st.target->row(py));
    const StageSampler& sampler = t.samplers[0];
    const SampleView& view = *sampler.view;
    // v is the same for every pixel of the row: vb + 0 x fx.
    float sv = texelSpace(vb, view.height);
    const uint32_t* rowA;
    const uint32_t* rowB = nullptr;
    uint32_t weightY = 0;
    if constexpr (Linear) {
        int tv = bilinearFixed(sv);
        int y0 = tv >> 8;
        weightY = static_cast<uint32_t>(tv & 255);
        rowA = view.pixels + static_cast<size_t>(wrapCoord(y0, view.height, sampler.addressV)) * view.pitch;
        rowB =
            view.pixels + static_cast<size_t>(wrapCoord(y0 + 1, view.height, sampler.addressV)) * view.pitch;
    } else {
        rowA = view.pixels +
               static_cast<size_t>(wrapCoord(floorInt(sv), view.height, sampler.addressV)) * view.pitch;
    }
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
        __m128 fx = _mm_sub_ps(_mm_cvtepi32_ps(pxv), refX);
        __m128 u = _mm_add_ps(base, _mm_mul_ps(ax, fx));
        __m128 s = _mm_min_ps(_mm_max_ps(_mm_mul_ps(u, width), lo), hi);
        __m128i tex;
        if constexpr (Linear) {
            __m128i fixed = floor4(_mm_mul_ps(_mm_sub_ps(s, _mm_set1_ps(0.5f)), _mm_set1_ps(256.0f)));
            __m128i x0 = _mm_srai_epi32(fixed, 8);
            _mm_store_si128(reinterpret_cast<__m128i*>(wx), _mm_and_si128(fixed, _mm_set1_epi32(255)));
            _mm_store_si128(reinterpret_cast<__m128i*>(idx), addressU4(x0, view.width, sampler.addressU));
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
            __m128i lo16 = lerp16(topLo, botLo, wy), hi16 = lerp16(topHi, botHi, wy);
            tex = _mm_packus_epi16(lo16, hi16);
        } else {
            __m128i index = addressU4(floor4(s), view.width, sampler.addressU);
            int first = _mm_cvtsi128_si32(index);
            __m128i expected = _mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3));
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
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + px));
        __m128i lo16 = shadeHalf<Blend>(_mm_unpacklo_epi8(tex, zero), diffuse, _mm_unpacklo_epi8(dst, zero));
        __m128i hi16 = shadeHalf<Blend>(_mm_unpackhi_epi8(tex, zero), diffuse, _mm_unpackhi_epi8(dst, zero));
        __m128i out = _mm_or_si128(_mm_packus_epi16(lo16, hi16), outAlpha);
        if (px + 3 > xr) {
            __m128i keep = _mm_cmpgt_epi32(pxv, lastX);
            out = _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, out));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + px), out);
    }
}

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

template <int Blend> RASTER_AVX2 inline __m256i shadeHalf8(__m256i texel, __m256i diffuse, __m256i dst) {
    __m256i c = mul8y(texel, diffuse);
    if constexpr (Blend == kBlendAlpha) {
        __m256i a = broadcastAlpha8(c);
        return _mm256_add_epi16(mul8y(c, a), mul8y(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    } else if constexpr (Blend == kBlendAdditive) {
        return _mm256_add_epi16(mul8y(c, broadcastAlpha8(c)), dst);
    } else {
        return c;
    }
}

// The constants of one triangle's eight-pixel rows, set up once, and its rows.
template <int Blend, bool Linear> class Rows8 {
public:
    RASTER_AVX2 Rows8(const DrawState& st, const TriangleSetup& t)
        : st_(st), t_(t), sampler_(t.samplers[0]), view_(*sampler_.view) {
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
    __m256 ax_, refX_, width_;
    __m256i texAlpha_, outAlpha_, diffuse_;
};

template <int Blend, bool Linear> RASTER_AVX2 void Rows8<Blend, Linear>::row(int py, int xl, int xr) const {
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
    // v is the same for every pixel of the row: vb + 0 x fx.
    float sv = texelSpace(vb, view.height);
    const int* rowA;
    const int* rowB = nullptr;
    uint32_t weightY = 0;
    if constexpr (Linear) {
        int tv = bilinearFixed(sv);
        int ty = tv >> 8;
        weightY = static_cast<uint32_t>(tv & 255);
        rowA = reinterpret_cast<const int*>(
            view.pixels + static_cast<size_t>(wrapCoord(ty, view.height, sampler_.addressV)) * view.pitch);
        rowB = reinterpret_cast<const int*>(
            view.pixels +
            static_cast<size_t>(wrapCoord(ty + 1, view.height, sampler_.addressV)) * view.pitch);
    } else {
        rowA = reinterpret_cast<const int*>(
            view.pixels +
            static_cast<size_t>(wrapCoord(floorInt(sv), view.height, sampler_.addressV)) * view.pitch);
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
            if (_mm256_movemask_epi8(runs) == -1) {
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
            tex = _mm256_or_si256(fetch8(rowA, i0), texAlpha_);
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

RASTER_AVX512 inline __m512i fetch16(const int* row, __m512i index) {
    int first = _mm_cvtsi128_si32(_mm512_castsi512_si128(index));
    __m512i expected = _mm512_add_epi32(
        _mm512_set1_epi32(first), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    if (_mm512_cmpeq_epi32_mask(index, expected) == 0xFFFF)
        return _mm512_loadu_si512(row + first);
    return _mm512_i32gather_epi32(index, row, 4);
}

RASTER_AVX512 inline __m512i mul8z(__m512i a, __m512i b) {
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(255)), 8);
}

RASTER_AVX512 inline __m512i broadcastAlpha16(__m512i c) {
    return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

// The same mix as lerp16y; w7 holds the weights shifted left by 7.
RASTER_AVX512 inline __m512i lerp16z(__m512i a, __m512i b, __m512i w7) {
    return _mm512_add_epi16(a, _mm512_mulhrs_epi16(_mm512_sub_epi16(b, a), w7));
}

template <int Blend> RASTER_AVX512 inline __m512i shadeHalf16(__m512i texel, __m512i diffuse, __m512i dst) {
    __m512i c = mul8z(texel, diffuse);
    if constexpr (Blend == kBlendAlpha) {
        __m512i a = broadcastAlpha16(c);
        return _mm512_add_epi16(mul8z(c, a), mul8z(dst, _mm512_sub_epi16(_mm512_set1_epi16(255), a)));
    } else if constexpr (Blend == kBlendAdditive) {
        return _mm512_add_epi16(mul8z(c, broadcastAlpha16(c)), dst);
    } else {
        return c;
    }
}

// The constants of one triangle's sixteen-pixel rows, set up once, and its rows.
template <int Blend, bool Linear> class Rows16 {
public:
    RASTER_AVX512 Rows16(const DrawState& st, const TriangleSetup& t)
        : st_(st), t_(t), sampler_(t.samplers[0]), view_(*sampler_.view) {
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

private:
    const DrawState& st_;
    const TriangleSetup& t_;
    const StageSampler& sampler_;
    const SampleView& view_;
    __m512 ax_, refX_, width_;
    __m512i texAlpha_, outAlpha_, diffuse_;
};

template <int Blend, bool Linear>
RASTER_AVX512 void Rows16<Blend, Linear>::row(int py, int xl, int xr) const {
    const __m512 lo = _mm512_set1_ps(-4000000.0f), hi = _mm512_set1_ps(4000000.0f);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i spreadLo =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5));
    const __m512i spreadHi =
        _mm512_broadcast_i32x4(_mm_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13));
    const __m512i sixteen = _mm512_set1_epi32(16);
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const SampleView& view = view_;
    float fy = static_cast<float>(py) - t_.refY;
    float ub = t_.planes[kAttrU0].rowBase(fy), vb = t_.planes[kAttrV0].rowBase(fy);
    auto* row = reinterpret_cast<uint32_t*>(st_.target->row(py));
    prefetchAhead(*st_.target, py, xl, xr);
    // v is the same for every pixel of the row: vb + 0 x fx.
    float sv = texelSpace(vb, view.height);
    const int* rowA;
    const int* rowB = nullptr;
    uint32_t weightY = 0;
    if constexpr (Linear) {
        int tv = bilinearFixed(sv);
        int ty = tv >> 8;
        weightY = static_cast<uint32_t>(tv & 255);
        rowA = reinterpret_cast<const int*>(
            view.pixels + static_cast<size_t>(wrapCoord(ty, view.height, sampler_.addressV)) * view.pitch);
        rowB = reinterpret_cast<const int*>(
            view.pixels +
            static_cast<size_t>(wrapCoord(ty + 1, view.height, sampler_.addressV)) * view.pitch);
    } else {
        rowA = reinterpret_cast<const int*>(
            view.pixels +
            static_cast<size_t>(wrapCoord(floorInt(sv), view.height, sampler_.addressV)) * view.pitch);
    }
    const __m512 base = _mm512_set1_ps(ub);
    const __m512i wy = _mm512_set1_epi16(static_cast<short>(weightY << 7));
    const __m512i lastX = _mm512_set1_epi32(xr);
    __m512i pxv = _mm512_add_epi32(_mm512_set1_epi32(xl), iota);
    // Lanes past the span are masked out of the last group's load and store.
    for (int px = xl; px <= xr; px += 16, pxv = _mm512_add_epi32(pxv, sixteen)) {
        __mmask16 valid = _mm512_cmple_epi32_mask(pxv, lastX);
        __m512 fx = _mm512_sub_ps(_mm512_cvtepi32_ps(pxv), refX_);
        __m512 u = _mm512_add_ps(base, _mm512_mul_ps(ax_, fx));
        __m512 s = _mm512_min_ps(_mm512_max_ps(_mm512_mul_ps(u, width_), lo), hi);
        __m512i tex;
        if constexpr (Linear) {
            __m512i fixed =
                floor16(_mm512_mul_ps(_mm512_sub_ps(s, _mm512_set1_ps(0.5f)), _mm512_set1_ps(256.0f)));
            __m512i x0 = _mm512_srai_epi32(fixed, 8);
            __m512i w = _mm512_slli_epi32(_mm512_and_si512(fixed, _mm512_set1_epi32(255)), 7);
            __m512i i0 = addressU16(x0, view.width, sampler_.addressU);
            __m512i i1 =
                addressU16(_mm512_add_epi32(x0, _mm512_set1_epi32(1)), view.width, sampler_.addressU);
            __m512i a = _mm512_or_si512(fetch16(rowA, i0), texAlpha_);
            __m512i b = _mm512_or_si512(fetch16(rowA, i1), texAlpha_);
            __m512i c = _mm512_or_si512(fetch16(rowB, i0), texAlpha_);
            __m512i d = _mm512_or_si512(fetch16(rowB, i1), texAlpha_);
            __m512i wLo = _mm512_shuffle_epi8(w, spreadLo), wHi = _mm512_shuffle_epi8(w, spreadHi);
            __m512i topLo = lerp16z(_mm512_unpacklo_epi8(a, zero), _mm512_unpacklo_epi8(b, zero), wLo);
            __m512i topHi = lerp16z(_mm512_unpackhi_epi8(a, zero), _mm512_unpackhi_epi8(b, zero), wHi);
            __m512i botLo = lerp16z(_mm512_unpacklo_epi8(c, zero), _mm512_unpacklo_epi8(d, zero), wLo);
            __m512i botHi = lerp16z(_mm512_unpackhi_epi8(c, zero), _mm512_unpackhi_epi8(d, zero), wHi);
            tex = _mm512_packus_epi16(lerp16z(topLo, botLo, wy), lerp16z(topHi, botHi, wy));
        } else {
            __m512i i0 = addressU16(floor16(s), view.width, sampler_.addressU);
            tex = _mm512_or_si512(fetch16(rowA, i0), texAlpha_);
        }
        // Whole groups use plain loads and stores: a masked store cannot pass its data on
        // to a later load of the same bytes, which then waits until the store has reached
        // the cache, and blended rows load what was just stored nearby all the time.
        bool full = px + 15 <= xr;
        __m512i dst = full ? _mm512_loadu_si512(row + px) : _mm512_maskz_loadu_epi32(valid, row + px);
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
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool hasAvx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

bool hasAvx512() {
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return supported;
}

using RowFn = void (*)(const DrawState&, const TriangleSetup&, int, int, int);

// A row function as a row kernel.
template <RowFn Row> class RowsOf {
public:
    RowsOf(const DrawState& st, const TriangleSetup& t) : st_(st), t_(t) {}
    void row(int py, int xl, int xr) const { Row(st_, t_, py, xl, xr); }

private:
    const DrawState& st_;
    const TriangleSetup& t_;
};

// Walks rows y0..y1 of a triangle and shades each covered span.
template <class Rows> void eachRow(const DrawState& st, const TriangleSetup& t, int y0, int y1) {
    Rows rows(st, t);
    prefetchFirstRows(st, t.minX, t.maxX, y0, y1);
    SpanWalker walker(t, y0);
    for (int py = y0; py <= y1; ++py, walker.next()) {
        int xl, xr;
        if (walker.span(xl, xr))
            rows.row(py, xl, xr);
    }
}

// Rows y0..y1 of two triangles whose attribute planes and samplers are the same, so one
// kernel shades both. Where a row's two spans meet (the halves of a quad), they are shaded
// as one span: no group is split at the shared edge, and no group loads target pixels
// that the other half has just stored. Spans that overlap or lie apart are shaded one
// after the other, first triangle first, so each pixel still sees the triangles in order.
template <class Rows>
void eachPairRow(const DrawState& st, const TriangleSetup& t1, const TriangleSetup& t2, int y0, int y1) {
    Rows rows(st, t1);
    prefetchFirstRows(st, std::min(t1.minX, t2.minX), std::max(t1.maxX, t2.maxX), y0, y1);
    SpanWalker w1(t1, y0), w2(t2, y0);
    for (int py = y0; py <= y1; ++py, w1.next(), w2.next()) {
        int l1, r1, l2, r2;
        bool has1 = py >= t1.minY && py <= t1.maxY && w1.span(l1, r1);
        bool has2 = py >= t2.minY && py <= t2.maxY && w2.span(l2, r2);
        if (has1 && has2 && (r1 + 1 == l2 || r2 + 1 == l1)) {
            rows.row(py, std::min(l1, l2), std::max(r1, r2));
            continue;
        }
        if (has1)
            rows.row(py, l1, r1);
        if (has2)
            rows.row(py, l2, r2);
    }
}

using RangeFn = void (*)(const DrawState&, const TriangleSetup&, int y0, int y1);
using PairFn = void (*)(const DrawState&, const TriangleSetup&, const TriangleSetup&, int y0, int y1);

struct Kernel {
    RangeFn single = nullptr;
    PairFn pair = nullptr;
};

template <class Rows> Kernel kernel() {
    return {&eachRow<Rows>, &eachPairRow<Rows>};
}

template <RowFn Row> Kernel rowKernel() {
    return kernel<RowsOf<Row>>();
}

template <int Blend> Kernel pickFast(bool textured, bool linear, bool constColor) {
    if (!textured)
        return constColor ? rowKernel<&fastRow<Blend, false, false, true>>()
                          : rowKernel<&fastRow<Blend, false, false, false>>();
    if (linear)
        return constColor ? rowKernel<&fastRow<Blend, true, true, true>>()
                          : rowKernel<&fastRow<Blend, true, true, false>>();
    return constColor ? rowKernel<&fastRow<Blend, true, false, true>>()
                      : rowKernel<&fastRow<Blend, true, false, false>>();
}

template <int Blend> Kernel pickSimd(bool linear, bool wide16, bool wide8) {
    if (wide16)
        return linear ? kernel<Rows16<Blend, true>>() : kernel<Rows16<Blend, false>>();
    if (wide8)
        return linear ? kernel<Rows8<Blend, true>>() : kernel<Rows8<Blend, false>>();
    return linear ? rowKernel<&simdRow<Blend, true>>() : rowKernel<&simdRow<Blend, false>>();
}

Kernel pickRows(const Plan& plan, const TriangleSetup& t, int width) {
    if (!plan.fast || t.perspective)
        return rowKernel<&genericRow>();
    bool constColor = true;
    for (int c = kAttrR; c <= kAttrA; ++c)
        constColor = constColor && t.planes[c].ax == 0.0f && t.planes[c].ay == 0.0f;
    bool textured = t.samplers[0].view != nullptr;
    bool linear = t.samplers[0].filter == kFilterLinear;
    if (textured && constColor && t.planes[kAttrV0].ax == 0.0f && plan.blend != kBlendGeneric) {
        const StageSampler& s = t.samplers[0];
        int w = s.view->width;
        bool uOk = s.addressU == kAddressClamp || (s.addressU == kAddressWrap && (w & (w - 1)) == 0);
        if (uOk) {
            // Narrow triangles waste most of a sixteen-pixel group: they take eight-pixel rows.
            bool wide16 = width >= 16 && hasAvx512() && t.maxX - t.minX >= 24;
            bool wide8 = width >= 8 && hasAvx2();
            switch (plan.blend) {
            case kBlendNone:
                return pickSimd<kBlendNone>(linear, wide16, wide8);
            case kBlendAlpha:
                return pickSimd<kBlendAlpha>(linear, wide16, wide8);
            default:
                return pickSimd<kBlendAdditive>(linear, wide16, wide8);
            }
        }
    }
    switch (plan.blend) {
    case kBlendNone:
        return pickFast<kBlendNone>(textured, linear, constColor);
    case kBlendAlpha:
        return pickFast<kBlendAlpha>(textured, linear, constColor);
    case kBlendAdditive:
        return pickFast<kBlendAdditive>(textured, linear, constColor);
    default:
        return pickFast<kBlendGeneric>(textured, linear, constColor);
    }
}

bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Two triangles every pixel of which one kernel shades the same way: the same anchor,
// attribute planes and samplers.
bool shareShading(const TriangleSetup& a, const TriangleSetup& b) {
    if (!sameBits(a.refX, b.refX) || !sameBits(a.refY, b.refY) || a.perspective != b.perspective)
        return false;
    for (int i = 0; i < kAttrCount; ++i) {
        const Plane &p = a.planes[i], &q = b.planes[i];
        if (!sameBits(p.a0, q.a0) || !sameBits(p.ax, q.ax) || !sameBits(p.ay, q.ay))
            return false;
    }
    for (int s = 0; s < kMaxStages; ++s) {
        const StageSampler &p = a.samplers[s], &q = b.samplers[s];
        if (p.view != q.view || p.filter != q.filter || p.addressU != q.addressU || p.addressV != q.addressV)
            return false;
    }
    return true;
}

} // namespace

Rasterizer::Rasterizer(int threads) {
    setThreadCount(threads);
}

Rasterizer::~Rasterizer() = default;

void Rasterizer::setThreadCount(int threads) {
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    pool_ = std::make_unique<WorkerPool>(threads);
}

int Rasterizer::threadCount() const {
    return pool_->size();
}

void Rasterizer::drawTriangles(const DrawState& st, const RasterVertex* vertices, size_t triangles) {
    if (!st.target || triangles == 0)
        return;
    PreparedTextures textures = prepareTextures(st);
    Plan plan = makePlan(st);
    setups_.clear();
    long pixels = 0;
    for (size_t i = 0; i < triangles; ++i) {
        const RasterVertex* v = vertices + i * 3;
        TriangleSetup t = setupTriangle(v[0], v[1], v[2], st, textures);
        if (!t.valid)
            continue;
        pixels += static_cast<long>(t.maxX - t.minX + 1) * (t.maxY - t.minY + 1);
        setups_.push_back(t);
    }
    if (setups_.empty())
        return;

    // Consecutive triangles that one kernel shades alike (the halves of a quad) are drawn
    // together, row by row.
    struct Item {
        int first, count;
        Kernel kernel;
        int minY, maxY;
    };
    std::vector<Kernel> kernels(setups_.size());
    for (size_t i = 0; i < setups_.size(); ++i)
        kernels[i] = pickRows(plan, setups_[i], vectorWidth_);
    std::vector<Item> items;
    items.reserve(setups_.size());
    for (size_t i = 0; i < setups_.size();) {
        const TriangleSetup& t = setups_[i];
        Item item{static_cast<int>(i), 1, kernels[i], t.minY, t.maxY};
        if (i + 1 < setups_.size() && kernels[i + 1].single == kernels[i].single &&
            shareShading(t, setups_[i + 1])) {
            item.count = 2;
            item.minY = std::min(t.minY, setups_[i + 1].minY);
            item.maxY = std::max(t.maxY, setups_[i + 1].maxY);
        }
        items.push_back(item);
        i += static_cast<size_t>(item.count);
    }
    auto rows = [&](const Item& item, int y0, int y1) {
        const TriangleSetup& t = setups_[static_cast<size_t>(item.first)];
        if (item.count == 2)
            item.kernel.pair(st, t, setups_[static_cast<size_t>(item.first) + 1], y0, y1);
        else
            item.kernel.single(st, t, y0, y1);
    };

    if (pixels < kParallelPixels || pool_->size() == 1 || serialDraws_ > 0) {
        if (serialDraws_ > 0)
            --serialDraws_;
        for (const Item& item : items)
            rows(item, item.minY, item.maxY);
    } else {
        // Bands of rows, each listing the items that reach it in drawing order. Threads
        // take whole bands, so every pixel still sees its triangles in order.
        int firstBand = INT32_MAX, lastBand = INT32_MIN;
        for (const Item& item : items) {
            firstBand = std::min(firstBand, item.minY >> kBandShift);
            lastBand = std::max(lastBand, item.maxY >> kBandShift);
        }
        int bandCount = lastBand - firstBand + 1;
        bandStart_.assign(static_cast<size_t>(bandCount) + 1, 0);
        for (const Item& item : items)
            for (int b = (item.minY >> kBandShift); b <= (item.maxY >> kBandShift); ++b)
                ++bandStart_[static_cast<size_t>(b - firstBand) + 1];
        for (int b = 0; b < bandCount; ++b)
            bandStart_[static_cast<size_t>(b) + 1] += bandStart_[static_cast<size_t>(b)];
        bandFill_.assign(bandStart_.begin(), bandStart_.end() - 1);
        bandTriangles_.resize(static_cast<size_t>(bandStart_.back()));
        for (size_t i = 0; i < items.size(); ++i)
            for (int b = (items[i].minY >> kBandShift); b <= (items[i].maxY >> kBandShift); ++b)
                bandTriangles_[static_cast<size_t>(bandFill_[static_cast<size_t>(b - firstBand)]++)] =
                    static_cast<int>(i);
        std::atomic<int> nextBand{0};
        std::function<void()> job = [&] {
            for (;;) {
                int b = nextBand.fetch_add(1);
                if (b >= bandCount)
                    return;
                int y0 = (firstBand + b) << kBandShift, y1 = y0 + (1 << kBandShift) - 1;
                for (int k = bandStart_[static_cast<size_t>(b)]; k < bandStart_[static_cast<size_t>(b) + 1];
                     ++k) {
                    const Item& item = items[static_cast<size_t>(bandTriangles_[static_cast<size_t>(k)])];
                    rows(item, std::max(y0, item.minY), std::min(y1, item.maxY));
                }
            }
        };
        // When the helpers keep the caller waiting, they have no processor to run on: draw
        // alone for a while, then try again. The image is the same either way.
        if (pool_->run(job) && stallFallback_)
            serialDraws_ = kSerialDrawsAfterStall;
    }
    st.target->touch();
    if (st.depth)
        st.depth->touch();
}

void Rasterizer::drawLines(const DrawState& st, const RasterVertex* vertices, size_t lines) {
    if (!st.target)
        return;
    PreparedTextures textures = prepareTextures(st);
    for (size_t i = 0; i < lines; ++i)
        rasterLine(st, textures, vertices[2 * i], vertices[2 * i + 1]);
    st.target->touch();
}

void Rasterizer::drawPoints(const DrawState& st, const RasterVertex* vertices, size_t points) {
    if (!st.target)
        return;
    PreparedTextures textures = prepareTextures(st);
    for (size_t i = 0; i < points; ++i)
        rasterPoint(st, textures, vertices[i]);
    st.target->touch();
}

} // namespace Platform::Raster
