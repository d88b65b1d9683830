#include "platform/raster/Rasterizer.h"

#include "platform/raster/LineRaster.h"
#include "platform/raster/Rows16.h"
#include "platform/raster/Rows8.h"
#include "platform/raster/ScalarRows.h"
#include "platform/raster/SolidRows.h"
#include "platform/raster/SpanWalker.h"
#include "platform/raster/SseRows.h"
#include "platform/raster/WorkerPool.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstring>
#include <emmintrin.h>
#include <immintrin.h>
#include <thread>

namespace Platform::Raster {

namespace {

using namespace SpanRows;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Frames with fewer pixels than this say little about what a pixel costs.
constexpr double kLeastFramePixels = 20000;
// A region frame that draws again at most this many pixels of its target is drawn without the
// workers (a third of a 1024 x 768 picture).
constexpr double kMostReplayPixelsAlone = 262144;
// A caller kept waiting this long for the workers, and longer than it drew itself, stalled.
constexpr double kStallSeconds = 0.5e-3;

struct Plan {
    bool fast = false; // the modulate pipeline into a 32-bit target without depth
    BlendKind blend = BlendKind::None;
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
        plan.blend = BlendKind::None;
    else if (st.srcBlend == kBlendSrcAlpha && st.destBlend == kBlendInvSrcAlpha)
        plan.blend = BlendKind::Alpha;
    else if (st.srcBlend == kBlendSrcAlpha && st.destBlend == kBlendOne)
        plan.blend = BlendKind::Additive;
    else
        plan.blend = BlendKind::Generic;
    return plan;
}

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

// Rows y0..y1 of a screen-aligned rectangle that two triangles cover together: every row
// is the same span, so there are no edges to walk, and rows that can also share where
// they sample the texture do so.
template <class Rows>
void eachRectRow(const DrawState& st, const TriangleSetup& t, int x0, int x1, int y0, int y1) {
    Rows rows(st, t);
    prefetchFirstRows(st, x0, x1, y0, y1);
    if constexpr (requires { rows.rect(x0, x1, y0, y1); }) {
        rows.rect(x0, x1, y0, y1);
    } else {
        for (int py = y0; py <= y1; ++py)
            rows.row(py, x0, x1);
    }
}

using Kernel = DrawQueue::Kernel;
using Item = DrawQueue::Item;
using Shape = DrawQueue::Shape;

template <class Rows> Kernel kernel() {
    return {&eachRow<Rows>, &eachPairRow<Rows>, &eachRectRow<Rows>};
}

template <RowFn Row> Kernel rowKernel() {
    return kernel<RowsOf<Row>>();
}

template <BlendKind Blend> Kernel pickFast(bool textured, bool linear, bool constColor) {
    if (!textured)
        return constColor ? rowKernel<&fastRow<Blend, false, false, true>>()
                          : rowKernel<&fastRow<Blend, false, false, false>>();
    if (linear)
        return constColor ? rowKernel<&fastRow<Blend, true, true, true>>()
                          : rowKernel<&fastRow<Blend, true, true, false>>();
    return constColor ? rowKernel<&fastRow<Blend, true, false, true>>()
                      : rowKernel<&fastRow<Blend, true, false, false>>();
}

template <BlendKind Blend> Kernel pickSimd(bool linear, bool wide16, bool wide8) {
    if (wide16)
        return linear ? kernel<Rows16<Blend, true>>() : kernel<Rows16<Blend, false>>();
    if (wide8)
        return linear ? kernel<Rows8<Blend, true>>() : kernel<Rows8<Blend, false>>();
    return linear ? rowKernel<&simdRow<Blend, true>>() : rowKernel<&simdRow<Blend, false>>();
}

template <BlendKind Blend> Kernel pickTurned(bool linear) {
    return linear ? kernel<TurnedRows8<Blend, true>>() : kernel<TurnedRows8<Blend, false>>();
}

// Whether every read of the triangle's texture gives the same colour: the texels it reads are
// all one (a few thousand looked at, at most), or the whole texture is (found once per change
// of its pixels).
bool readsOneColour(const TriangleSetup& t) {
    constexpr long kMostTexelsLookedAt = 4096;
    const SampleView& view = *t.samplers[0].view;
    TexelRange range;
    if (sampledTexels(t, range) && rangeIsOneColour(view, range, kMostTexelsLookedAt))
        return true;
    return view.source != nullptr && view.source->uniform();
}

Kernel pickRows(const Plan& plan, const TriangleSetup& t, int width) {
    if (!plan.fast || t.perspective)
        return rowKernel<&genericRow>();
    bool constColor = true;
    for (int c = kAttrR; c <= kAttrA; ++c)
        constColor = constColor && t.planes[c].ax == 0.0f && t.planes[c].ay == 0.0f;
    bool textured = t.samplers[0].view != nullptr;
    bool linear = t.samplers[0].filter == kFilterLinear;
    // One colour over the whole triangle: only the blend is left to do.
    if (constColor && plan.blend != BlendKind::Generic && (!textured || readsOneColour(t))) {
        switch (plan.blend) {
        case BlendKind::None:
            return kernel<SolidRows<BlendKind::None>>();
        case BlendKind::Alpha:
            return kernel<SolidRows<BlendKind::Alpha>>();
        default:
            return kernel<SolidRows<BlendKind::Additive>>();
        }
    }
    if (textured && constColor && t.planes[kAttrV0].ax == 0.0f && plan.blend != BlendKind::Generic) {
        const StageSampler& s = t.samplers[0];
        int w = s.view->width;
        bool uOk = s.addressU == kAddressClamp || (s.addressU == kAddressWrap && (w & (w - 1)) == 0);
        if (uOk) {
            // Narrow triangles waste most of a sixteen-pixel group: they take eight-pixel rows.
            bool wide16 = width >= 16 && hasAvx512() && t.maxX - t.minX >= 24;
            bool wide8 = width >= 8 && hasAvx2();
            switch (plan.blend) {
            case BlendKind::None:
                return pickSimd<BlendKind::None>(linear, wide16, wide8);
            case BlendKind::Alpha:
                return pickSimd<BlendKind::Alpha>(linear, wide16, wide8);
            default:
                return pickSimd<BlendKind::Additive>(linear, wide16, wide8);
            }
        }
    }
    if (textured && constColor && plan.blend != BlendKind::Generic && width >= 8 && hasAvx2()) {
        // A turned picture: v changes along the row too, and every texel is gathered.
        const StageSampler& s = t.samplers[0];
        const auto addressable = [](int mode, int size) {
            return mode == kAddressClamp || (mode == kAddressWrap && (size & (size - 1)) == 0);
        };
        if (addressable(s.addressU, s.view->width) && addressable(s.addressV, s.view->height)) {
            switch (plan.blend) {
            case BlendKind::None:
                return pickTurned<BlendKind::None>(linear);
            case BlendKind::Alpha:
                return pickTurned<BlendKind::Alpha>(linear);
            default:
                return pickTurned<BlendKind::Additive>(linear);
            }
        }
    }
    switch (plan.blend) {
    case BlendKind::None:
        return pickFast<BlendKind::None>(textured, linear, constColor);
    case BlendKind::Alpha:
        return pickFast<BlendKind::Alpha>(textured, linear, constColor);
    case BlendKind::Additive:
        return pickFast<BlendKind::Additive>(textured, linear, constColor);
    default:
        return pickFast<BlendKind::Generic>(textured, linear, constColor);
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

// Setup: the edge functions, attribute planes and bounds of each triangle that covers a
// pixel, written to out (its samplers point into the prepared textures, which must outlive
// the drawing). Returns how many there are.
size_t setUpTriangles(const DrawState& st, const PreparedTextures& textures, const RasterVertex* vertices,
                      size_t triangles, TriangleSetup* out) {
    size_t n = 0;
    for (size_t i = 0; i < triangles; ++i) {
        const RasterVertex* v = vertices + i * 3;
        if (setupTriangle(out[n], v[0], v[1], v[2], st, textures)) {
            settleAddressing(out[n], st.stages[0].texCoordIndex);
            ++n;
        }
    }
    return n;
}

// Whether two triangles are the halves of a screen-aligned rectangle, cut along a diagonal;
// if so, the pixels they cover together. The fill rule gives each pixel centre on the
// diagonal to exactly one half, and takes the centres on the rectangle's left and top
// sides but not those on its right and bottom sides: the halves cover the centres x, y with
// left <= x < right and top <= y < bottom, no more and no less.
bool rectangleOf(const TriangleSetup& a, const TriangleSetup& b, Item& item) {
    int64_t left = std::min({a.X[0], a.X[1], a.X[2]}), right = std::max({a.X[0], a.X[1], a.X[2]});
    int64_t top = std::min({a.Y[0], a.Y[1], a.Y[2]}), bottom = std::max({a.Y[0], a.Y[1], a.Y[2]});
    // Corners as numbers 0..3 (bit 0: right, bit 1: bottom); each half misses one corner,
    // and the halves of a rectangle miss opposite ones.
    auto missing = [&](const TriangleSetup& t, int& corner) {
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            if ((t.X[i] != left && t.X[i] != right) || (t.Y[i] != top && t.Y[i] != bottom))
                return false;
            sum += (t.X[i] == right ? 1 : 0) + (t.Y[i] == bottom ? 2 : 0);
        }
        corner = 6 - sum;
        return true;
    };
    int ca = 0, cb = 0;
    if (!missing(a, ca) || !missing(b, cb) || (ca ^ cb) != 3)
        return false;
    // Centres inside: x >= left and x < right, in pixels (a floor of right - 1/256 pixel).
    item.minX = a.minX;
    item.maxX = std::min(a.maxX, static_cast<int>((right - 1) >> kSubPixelBits));
    item.minY = a.minY;
    item.maxY = std::min(a.maxY, static_cast<int>((bottom - 1) >> kSubPixelBits));
    return item.minX <= item.maxX && item.minY <= item.maxY;
}

// The texel a pixel column (or row) takes when the texture is read at its centres one to
// one, computed as the row kernels compute it; -1 when the pixel falls between texels (a
// bilinear weight other than zero) or outside the texture, where the address mode would count.
int centredTexel(const Plane& plane, float base, float f, int size, bool linear) {
    const float s = texelSpace(plane.at(base, f), size);
    int index;
    if (linear) {
        const int fixed = bilinearFixed(s);
        if ((fixed & 255) != 0)
            return -1;
        index = fixed >> 8;
    } else {
        index = floorInt(s);
    }
    return index >= 0 && index < size ? index : -1;
}

// Where rows y0..y1 of a rectangle x0..x1 read the texture one texel per pixel: the texel of
// the first pixel.
void rectTexelOrigin(const TriangleSetup& t, int x0, int y0, int& tx, int& ty) {
    const StageSampler& sampler = t.samplers[0];
    const bool linear = sampler.filter == kFilterLinear;
    const float fy = static_cast<float>(y0) - t.refY;
    tx = centredTexel(t.planes[kAttrU0], t.planes[kAttrU0].rowBase(fy), static_cast<float>(x0) - t.refX,
                      sampler.view->width, linear);
    ty = centredTexel(t.planes[kAttrV0], t.planes[kAttrV0].rowBase(fy), static_cast<float>(x0) - t.refX,
                      sampler.view->height, linear);
}

// A rectangle whose every pixel takes one texel unchanged: its rows are copies of texture
// rows (with the alpha that the texture's or the target's format fixes).
void copyRect(const DrawState& st, const TriangleSetup& t, int x0, int x1, int y0, int y1) {
    const SampleView& view = *t.samplers[0].view;
    int tx = 0, ty = 0;
    rectTexelOrigin(t, x0, y0, tx, ty);
    const uint32_t alphaOr = view.alphaOr | targetAlphaOr(st);
    const int count = x1 - x0 + 1;
    const __m128i orMask = _mm_set1_epi32(static_cast<int>(alphaOr));
    for (int py = y0; py <= y1; ++py) {
        const uint32_t* src = view.pixels + static_cast<size_t>(ty + (py - y0)) * view.pitch + tx;
        auto* dst = reinterpret_cast<uint32_t*>(st.target->row(py)) + x0;
        if (alphaOr == 0) {
            std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(uint32_t));
            continue;
        }
        int i = 0;
        for (; i + 4 <= count; i += 4)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(dst + i),
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), orMask));
        for (; i < count; ++i)
            dst[i] = src[i] | alphaOr;
    }
}

// Whether the rectangle item of the modulate pipeline copies texels: the diffuse colour is
// opaque white (modulating by it changes nothing), each pixel column reads one texture column
// at its centre (so bilinear filtering weighs it alone) and each pixel row one texture row, the
// next pixel the next texel, all inside the texture (so the address mode does not count), and
// the result replaces the target pixel (no blending, or alpha blending of a texture whose every
// texel is opaque).
// Checked with the very arithmetic of the row kernels, column by column and row by row, so
// the copy is the image they would shade.
bool copiesTexels(const Plan& plan, const TriangleSetup& t, const Item& item) {
    const StageSampler& sampler = t.samplers[0];
    if (!plan.fast || t.perspective || sampler.view == nullptr)
        return false;
    if (plan.blend != BlendKind::None && plan.blend != BlendKind::Alpha)
        return false;
    for (int c = kAttrR; c <= kAttrA; ++c)
        if (t.planes[c].ax != 0.0f || t.planes[c].ay != 0.0f)
            return false;
    const Plane& pu = t.planes[kAttrU0];
    const Plane& pv = t.planes[kAttrV0];
    if (pu.ay != 0.0f || pv.ax != 0.0f)
        return false;
    const float fy0 = static_cast<float>(item.minY) - t.refY;
    if (rowDiffuse(t, fy0) != 0xFFFFFFFFu)
        return false;
    const bool linear = sampler.filter == kFilterLinear;
    const SampleView& view = *sampler.view;
    const float ub = pu.rowBase(fy0);
    const int tx = centredTexel(pu, ub, static_cast<float>(item.minX) - t.refX, view.width, linear);
    if (tx < 0 || tx + (item.maxX - item.minX) >= view.width)
        return false;
    for (int px = item.minX; px <= item.maxX; ++px)
        if (centredTexel(pu, ub, static_cast<float>(px) - t.refX, view.width, linear) !=
            tx + (px - item.minX))
            return false;
    const float fx0 = static_cast<float>(item.minX) - t.refX;
    const int ty = centredTexel(pv, pv.rowBase(fy0), fx0, view.height, linear);
    if (ty < 0 || ty + (item.maxY - item.minY) >= view.height)
        return false;
    for (int py = item.minY; py <= item.maxY; ++py) {
        const float fy = static_cast<float>(py) - t.refY;
        if (centredTexel(pv, pv.rowBase(fy), fx0, view.height, linear) != ty + (py - item.minY) ||
            pu.rowBase(fy) != ub)
            return false;
    }
    // Alpha blending of an opaque texel gives the texel: the texture is looked at last, as
    // it may take a pass over its pixels.
    return plan.blend == BlendKind::None || view.alphaOr == 0xFF000000u ||
           (view.source != nullptr && view.source->opaque());
}

// Pairing: each triangle gets its row kernel, and consecutive triangles that one kernel
// shades alike (the halves of a quad) become one item, drawn together row by row. Items
// count their triangles from base.
template <typename Add>
void pairTriangles(const DrawState& st, const TriangleSetup* setups, size_t count, int vectorWidth, int base,
                   int draw, Add add) {
    const Plan plan = makePlan(st);
    Kernel next = count > 0 ? pickRows(plan, setups[0], vectorWidth) : Kernel();
    for (size_t i = 0; i < count;) {
        const TriangleSetup& t = setups[i];
        Kernel kernel = next;
        Item item{Shape::Triangle, base + static_cast<int>(i), kernel, t.minX, t.maxX, t.minY, t.maxY, draw};
        if (i + 1 < count) {
            const TriangleSetup& u = setups[i + 1];
            next = pickRows(plan, u, vectorWidth);
            if (next.single == kernel.single && shareShading(t, u)) {
                if (!rectangleOf(t, u, item)) {
                    item.shape = Shape::Pair;
                    item.minY = std::min(t.minY, u.minY);
                    item.maxY = std::max(t.maxY, u.maxY);
                } else {
                    item.shape = Shape::Rect;
                    if (copiesTexels(plan, t, item))
                        item.kernel.rect = &copyRect;
                }
                if (i + 2 < count)
                    next = pickRows(plan, setups[i + 2], vectorWidth);
            }
        }
        add(item);
        i += item.shape == Shape::Triangle ? 1 : 2;
    }
}

bool samplesImage(const DrawState& st, const RasterImage* image) {
    for (const TextureLevels* levels : st.textures)
        if (levels)
            for (int l = 0; l < std::min(levels->count, kMaxLevels); ++l)
                if (levels->levels[l] == image)
                    return true;
    return false;
}

Scissor intersect(const Scissor& a, const Scissor& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool isEmpty(const Scissor& r) {
    return r.x0 >= r.x1 || r.y0 >= r.y1;
}

double area(const Item& item) {
    return static_cast<double>(item.maxX - item.minX + 1) * (item.maxY - item.minY + 1);
}

} // namespace

Rasterizer::Rasterizer(int threads) {
    setThreadCount(threads);
}

Rasterizer::~Rasterizer() {
    finish();
}

void Rasterizer::beginRegionFrame(RasterImage* target) {
    closeRegionFrame();
    if (!target || !isColorFormat(target->format()))
        return;
    // What was cleared before the frame stays cleared.
    if (pending_.image == target)
        flushPendingClear();
    region_.begin(target);
}

void Rasterizer::closeRegionFrame() {
    if (!region_.open())
        return;
    const RegionFrame::Area& changed = region_.close(replay_);
    // Waking the workers, their spinning for more work and their sleeping again cost the
    // processor more than they save on a small area: an idle scene's few moving things are
    // drawn by this thread alone.
    double pixels = 0;
    for (const Scissor& rect : changed)
        pixels += static_cast<double>(rect.x1 - rect.x0) * (rect.y1 - rect.y0);
    const bool alone = pixels < kMostReplayPixelsAlone;
    if (alone && queued())
        telling_ = false; // the frame says nothing of what the workers' way costs
    replayAlone_ = alone;
    // The rectangles do not overlap: each pixel sees every held draw once.
    for (const Scissor& rect : changed) {
        for (const RegionFrame::Record& record : replay_) {
            DrawState st = record.state;
            st.scissor = intersect(intersect(st.scissor, rect), record.bounds);
            if (isEmpty(st.scissor))
                continue;
            if (record.clear)
                clear(st.target, st.scissor, record.argb, 0.0f);
            else
                drawTriangles(st, record.vertices.data(), record.vertices.size() / 3);
        }
    }
    replayAlone_ = false;
    region_.keep(std::move(replay_));
    replay_.clear();
}

void Rasterizer::setThreadCount(int threads) {
    finish();
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    pool_.reset();
    pool_ = std::make_unique<WorkerPool>(threads);
    // What frames cost with the old thread count says nothing about the new one, nor does
    // the first frame of new threads.
    choice_.reset();
    telling_ = false;
}

int Rasterizer::threadCount() const {
    return pool_->size();
}

void Rasterizer::setVectorWidth(int pixels) {
    finish();
    vectorWidth_ = pixels;
}

bool Rasterizer::queued() const {
    return pool_->size() > 1 && !replayAlone_ && (choice_.withWorkers() || !stallFallback_);
}

void Rasterizer::drawNow(const DrawState& st, const RasterVertex* vertices, size_t triangles) {
    const PreparedTextures textures = prepareTextures(st);
    setups_.resize(triangles);
    size_t n = setUpTriangles(st, textures, vertices, triangles, setups_.data());
    items_.clear();
    pairTriangles(st, setups_.data(), n, vectorWidth_, 0, 0, [&](const Item& item) {
        items_.push_back(item);
        framePixels_ += area(item);
    });
    for (const Item& item : items_)
        DrawQueue::shade(st, setups_.data(), item, item.minY, item.maxY);
}

// Before a draw joins the queue: finish what it must follow (a draw into an image the
// queue samples, or from one it writes), and make room.
void Rasterizer::makeRoom(const DrawState& st, size_t triangles) {
    if (!queue_.empty()) {
        bool conflict = queue_.samples(st.target) || queue_.samples(st.depth);
        for (const TextureLevels* levels : st.textures)
            if (levels)
                for (int l = 0; l < std::min(levels->count, kMaxLevels); ++l)
                    conflict = conflict || queue_.writes(levels->levels[l]);
        if (conflict)
            drain();
    }
    if (!queue_.fits(triangles, triangles, st.target->height())) {
        DrawQueue::Room room = queue_.need(triangles, triangles, st.target->height());
        drain();
        queue_.reserve(room);
        telling_ = false;
    }
}

void Rasterizer::startWorkers() {
    if (pool_->isOpen()) {
        pool_->poke();
        return;
    }
    // Each worker starts from its own part of the bands, so the rows it shades stay in its
    // cache from draw to draw; a worker that runs out takes bands wherever they are left.
    const int workers = pool_->size() - 1;
    pool_->open(
        [this, workers](int worker) { queue_.shadeAvailable((worker - 1) * queue_.bandCount() / workers); });
}

void Rasterizer::drawTriangles(const DrawState& st, const RasterVertex* vertices, size_t triangles) {
    if (!st.target || triangles == 0)
        return;
    const Clock::time_point start = Clock::now();
    if (region_.open()) {
        if (region_.holds(st)) {
            region_.addDraw(st, vertices, triangles);
            return;
        }
        if (st.target == region_.target() || region_.samples(st.target) || samplesImage(st, region_.target()))
            closeRegionFrame();
    }
    resolvePendingClear(st, vertices, triangles);
    if (!queued()) {
        drain();
        drawNow(st, vertices, triangles);
    } else {
        makeRoom(st, triangles);
        DrawQueue::Draw* record = nullptr;
        const int draw = queue_.addDraw(st, record);
        record->textures = prepareTextures(record->state);
        const int base = queue_.setupBase();
        // The setups are made in a small buffer the drawing thread reuses, which stays in its
        // cache, and copied to the queue in one go: written one by one into the queue, whose
        // lines the shading threads have just read, each would first wait for its line.
        setups_.resize(triangles);
        const size_t n = setUpTriangles(record->state, record->textures, vertices, triangles, setups_.data());
        std::copy_n(setups_.data(), n, queue_.setupSpace());
        queue_.commitSetups(n);
        pairTriangles(record->state, setups_.data(), n, vectorWidth_, base, draw, [&](const Item& item) {
            queue_.addItem(item);
            framePixels_ += area(item);
        });
        queue_.publish();
        startWorkers();
    }
    st.target->touch();
    if (st.depth)
        st.depth->touch();
    frameSeconds_ += secondsSince(start);
}

void Rasterizer::clear(RasterImage* image, const Scissor& rect, uint32_t argb, float z) {
    if (!image)
        return;
    const Scissor r{std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, image->width()),
                    std::min(rect.y1, image->height())};
    const bool depth = isDepthFormat(image->format());
    if (r.x0 >= r.x1 || r.y0 >= r.y1 || (!depth && !isColorFormat(image->format())))
        return;
    if (region_.open()) {
        if (image == region_.target()) {
            region_.addClear(r, argb);
            return;
        }
        if (region_.samples(image))
            closeRegionFrame();
    }
    flushPendingClear();
    if (!depth) {
        pending_ = {image, r, argb};
        image->touch();
        return;
    }
    fill(image, r, argb, z, true);
}

void Rasterizer::flushPendingClear() {
    if (!pending_.image)
        return;
    const PendingClear clear = pending_;
    pending_ = {};
    // Its change was announced when it was asked for.
    fill(clear.image, clear.rect, clear.argb, 0.0f, false);
}

// A clear that the next draw into the image covers with a copy of opaque texels is not done:
// the copy sets every pixel of it. Anything else does the clear first.
void Rasterizer::resolvePendingClear(const DrawState& st, const RasterVertex* vertices, size_t triangles) {
    if (!pending_.image)
        return;
    if (st.target == pending_.image && triangles >= 2 && !samplesImage(st, pending_.image)) {
        // The textures are read here: queued draws into them come first.
        for (const TextureLevels* levels : st.textures)
            if (levels)
                for (int l = 0; l < std::min(levels->count, kMaxLevels); ++l)
                    if (queue_.writes(levels->levels[l]))
                        drain();
        const PreparedTextures textures = prepareTextures(st);
        TriangleSetup halves[2];
        bool covered = false;
        if (setUpTriangles(st, textures, vertices, 2, halves) == 2) {
            bool first = true;
            pairTriangles(st, halves, 2, vectorWidth_, 0, 0, [&](const Item& item) {
                const Scissor& r = pending_.rect;
                covered = covered || (first && item.shape == Shape::Rect && item.kernel.rect == &copyRect &&
                                      item.minX <= r.x0 && item.maxX >= r.x1 - 1 && item.minY <= r.y0 &&
                                      item.maxY >= r.y1 - 1);
                first = false;
            });
        }
        if (covered) {
            pending_ = {};
            return;
        }
    }
    flushPendingClear();
}

void Rasterizer::fill(RasterImage* image, const Scissor& r, uint32_t argb, float z, bool announce) {
    const bool depth = isDepthFormat(image->format());
    const Clock::time_point start = Clock::now();
    framePixels_ += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
    if (!queued()) {
        drain();
        if (depth)
            image->paintDepth(r.x0, r.y0, r.x1, r.y1, z);
        else
            image->paint(r.x0, r.y0, r.x1, r.y1, argb);
        if (announce)
            image->touch();
        frameSeconds_ += secondsSince(start);
        return;
    }
    DrawState st;
    st.target = image;
    makeRoom(st, 0);
    DrawQueue::Draw* record = nullptr;
    const int draw = queue_.addDraw(st, record);
    record->fill = {r.x0, r.y0, r.x1, r.y1, argb, z};
    queue_.addItem(Item{Shape::Fill, 0, Kernel(), r.x0, r.x1 - 1, r.y0, r.y1 - 1, draw});
    queue_.publish();
    startWorkers();
    if (announce)
        image->touch();
    frameSeconds_ += secondsSince(start);
}

void Rasterizer::finish() {
    closeRegionFrame();
    flushPendingClear();
    drain();
}

void Rasterizer::drain() {
    if (queue_.empty())
        return;
    const Clock::time_point start = Clock::now();
    double waited = queue_.shadeAll();
    pool_->close();
    queue_.clear();
    const double seconds = secondsSince(start);
    frameSeconds_ += seconds;
    // When the workers keep the caller waiting, they have no processor to run on: the next
    // frame is drawn alone.
    stalled_ = stalled_ || (waited > kStallSeconds && waited > seconds - waited);
}

// Whether the workers help is decided frame by frame from what frames cost the caller (see
// WorkerChoice). The image is the same either way.
void Rasterizer::endFrame() {
    // A region frame may go on past the end of a scene (a render target changing, say): it
    // closes when its pixels are wanted.
    flushPendingClear();
    drain();
    choice_.frameDone(framePixels_ > 0 ? frameSeconds_ / framePixels_ : 0,
                      telling_ && framePixels_ >= kLeastFramePixels, stalled_);
    telling_ = true;
    stalled_ = false;
    frameSeconds_ = 0;
    framePixels_ = 0;
}

void Rasterizer::finishUsing(const RasterImage* image) {
    if (region_.open() && (image == region_.target() || region_.samples(image)))
        closeRegionFrame();
    if (pending_.image == image)
        flushPendingClear();
    if (queue_.samples(image) || queue_.writes(image))
        drain();
}

void Rasterizer::drawLines(const DrawState& st, const RasterVertex* vertices, size_t lines) {
    if (!st.target)
        return;
    finish();
    PreparedTextures textures = prepareTextures(st);
    for (size_t i = 0; i < lines; ++i)
        rasterLine(st, textures, vertices[2 * i], vertices[2 * i + 1]);
    st.target->touch();
}

void Rasterizer::drawPoints(const DrawState& st, const RasterVertex* vertices, size_t points) {
    if (!st.target)
        return;
    finish();
    PreparedTextures textures = prepareTextures(st);
    for (size_t i = 0; i < points; ++i)
        rasterPoint(st, textures, vertices[i]);
    st.target->touch();
}

} // namespace Platform::Raster
