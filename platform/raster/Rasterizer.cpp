#include "platform/raster/Rasterizer.h"

#include "platform/raster/LineRaster.h"
#include "platform/raster/Rows16.h"
#include "platform/raster/Rows8.h"
#include "platform/raster/ScalarRows.h"
#include "platform/raster/SpanWalker.h"
#include "platform/raster/SseRows.h"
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

using namespace SpanRows;

constexpr int kBandShift = 4; // rows per band = 16
constexpr long kParallelPixels = 8 * 1024;
constexpr int kSerialDrawsAfterStall = 64;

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

Kernel pickRows(const Plan& plan, const TriangleSetup& t, int width) {
    if (!plan.fast || t.perspective)
        return rowKernel<&genericRow>();
    bool constColor = true;
    for (int c = kAttrR; c <= kAttrA; ++c)
        constColor = constColor && t.planes[c].ax == 0.0f && t.planes[c].ay == 0.0f;
    bool textured = t.samplers[0].view != nullptr;
    bool linear = t.samplers[0].filter == kFilterLinear;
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

} // namespace

// A triangle, or two consecutive triangles one kernel shades alike, and the rows they span.
struct Rasterizer::Item {
    int first, count;
    Kernel kernel;
    int minY, maxY;
};

namespace {

using Item = Rasterizer::Item;

// Setup: the edge functions, attribute planes and bounds of each triangle that covers a
// pixel (its samplers point into the prepared textures, which must outlive the draw).
// Returns the area of their bounding boxes, which decides whether the draw is large enough
// for the workers.
long setUpTriangles(const DrawState& st, const PreparedTextures& textures, const RasterVertex* vertices,
                    size_t triangles, std::vector<TriangleSetup>& setups) {
    setups.clear();
    long pixels = 0;
    for (size_t i = 0; i < triangles; ++i) {
        const RasterVertex* v = vertices + i * 3;
        TriangleSetup t = setupTriangle(v[0], v[1], v[2], st, textures);
        if (!t.valid)
            continue;
        pixels += static_cast<long>(t.maxX - t.minX + 1) * (t.maxY - t.minY + 1);
        setups.push_back(t);
    }
    return pixels;
}

// Pairing: each triangle gets its row kernel, and consecutive triangles that one kernel
// shades alike (the halves of a quad) become one item, drawn together row by row.
std::vector<Item> pairTriangles(const DrawState& st, const std::vector<TriangleSetup>& setups,
                                int vectorWidth) {
    const Plan plan = makePlan(st);
    std::vector<Kernel> kernels(setups.size());
    for (size_t i = 0; i < setups.size(); ++i)
        kernels[i] = pickRows(plan, setups[i], vectorWidth);
    std::vector<Item> items;
    items.reserve(setups.size());
    for (size_t i = 0; i < setups.size();) {
        const TriangleSetup& t = setups[i];
        Item item{static_cast<int>(i), 1, kernels[i], t.minY, t.maxY};
        if (i + 1 < setups.size() && kernels[i + 1].single == kernels[i].single &&
            shareShading(t, setups[i + 1])) {
            item.count = 2;
            item.minY = std::min(t.minY, setups[i + 1].minY);
            item.maxY = std::max(t.maxY, setups[i + 1].maxY);
        }
        items.push_back(item);
        i += static_cast<size_t>(item.count);
    }
    return items;
}

// Shades rows y0..y1 of an item.
void shadeRows(const DrawState& st, const std::vector<TriangleSetup>& setups, const Item& item, int y0,
               int y1) {
    const TriangleSetup& t = setups[static_cast<size_t>(item.first)];
    if (item.count == 2)
        item.kernel.pair(st, t, setups[static_cast<size_t>(item.first) + 1], y0, y1);
    else
        item.kernel.single(st, t, y0, y1);
}

// Binning: bands of rows, each listing the items that reach it in drawing order (the items
// of band b are list[start[b]] .. list[start[b + 1] - 1]). Returns the first band's number.
int binItems(const std::vector<Item>& items, std::vector<int>& start, std::vector<int>& fill,
             std::vector<int>& list, int& bandCount) {
    int firstBand = INT32_MAX, lastBand = INT32_MIN;
    for (const Item& item : items) {
        firstBand = std::min(firstBand, item.minY >> kBandShift);
        lastBand = std::max(lastBand, item.maxY >> kBandShift);
    }
    bandCount = lastBand - firstBand + 1;
    start.assign(static_cast<size_t>(bandCount) + 1, 0);
    for (const Item& item : items)
        for (int b = (item.minY >> kBandShift); b <= (item.maxY >> kBandShift); ++b)
            ++start[static_cast<size_t>(b - firstBand) + 1];
    for (int b = 0; b < bandCount; ++b)
        start[static_cast<size_t>(b) + 1] += start[static_cast<size_t>(b)];
    fill.assign(start.begin(), start.end() - 1);
    list.resize(static_cast<size_t>(start.back()));
    for (size_t i = 0; i < items.size(); ++i)
        for (int b = (items[i].minY >> kBandShift); b <= (items[i].maxY >> kBandShift); ++b)
            list[static_cast<size_t>(fill[static_cast<size_t>(b - firstBand)]++)] = static_cast<int>(i);
    return firstBand;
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
    const PreparedTextures textures = prepareTextures(st);
    const long pixels = setUpTriangles(st, textures, vertices, triangles, setups_);
    if (setups_.empty())
        return;
    const std::vector<Item> items = pairTriangles(st, setups_, vectorWidth_);
    if (pixels < kParallelPixels || pool_->size() == 1 || serialDraws_ > 0) {
        if (serialDraws_ > 0)
            --serialDraws_;
        for (const Item& item : items)
            shadeRows(st, setups_, item, item.minY, item.maxY);
    } else {
        runInBands(st, items);
    }
    st.target->touch();
    if (st.depth)
        st.depth->touch();
}

void Rasterizer::runInBands(const DrawState& st, const std::vector<Item>& items) {
    int bandCount = 0;
    const int firstBand = binItems(items, bandStart_, bandFill_, bandTriangles_, bandCount);
    // Threads take whole bands, so every pixel still sees its triangles in order.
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
                shadeRows(st, setups_, item, std::max(y0, item.minY), std::min(y1, item.maxY));
            }
        }
    };
    // When the helpers keep the caller waiting, they have no processor to run on: draw
    // alone for a while, then try again. The image is the same either way.
    if (pool_->run(job) && stallFallback_)
        serialDraws_ = kSerialDrawsAfterStall;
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
