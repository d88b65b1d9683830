#include "platform/raster/RegionFrame.h"

#include "platform/raster/RasterImage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Platform::Raster {

namespace {

bool isEmpty(const Scissor& r) {
    return r.x0 >= r.x1 || r.y0 >= r.y1;
}

Scissor unite(const Scissor& a, const Scissor& b) {
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlap(const Scissor& a, const Scissor& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The parts of p outside e: up to four rectangles, appended to out.
void subtract(const Scissor& p, const Scissor& e, std::vector<Scissor>& out) {
    if (!overlap(p, e)) {
        out.push_back(p);
        return;
    }
    const int y0 = std::max(p.y0, e.y0), y1 = std::min(p.y1, e.y1);
    if (e.y0 > p.y0)
        out.push_back({p.x0, p.y0, p.x1, e.y0});
    if (e.y1 < p.y1)
        out.push_back({p.x0, e.y1, p.x1, p.y1});
    if (e.x0 > p.x0)
        out.push_back({p.x0, y0, e.x0, y1});
    if (e.x1 < p.x1)
        out.push_back({e.x1, y0, p.x1, y1});
}

// More rectangles than this cost more in drawing every held draw once per rectangle than the
// pixels they leave out save.
constexpr size_t kMostRectangles = 24;

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Covers an area of too many rectangles with fewer: the cells of a grid that any rectangle
// touches, joined into runs along each row of cells and runs that repeat on the rows below into
// one rectangle, cut to the rectangle around the area. The grid is aligned to the target, so an
// area covered once keeps its cells when it grows; it coarsens until few enough rectangles are
// left, and at last the area becomes the one rectangle around it. The result never leaves out
// a pixel of the area and its rectangles never overlap.
void coarsen(RegionFrame::Area& area, size_t most) {
    Scissor all;
    for (const Scissor& r : area)
        all = unite(all, r);
    constexpr int kFirstCell = 32;
    constexpr long kMostCells = 8192;
    struct Run {
        int c0, c1;
        size_t rect;
    };
    std::vector<uint8_t> marked;
    std::vector<Run> above, here;
    RegionFrame::Area out;
    for (int cell = kFirstCell; cell < std::max(all.x1 - all.x0, all.y1 - all.y0); cell *= 2) {
        const int cx0 = floorDiv(all.x0, cell), cy0 = floorDiv(all.y0, cell);
        const int cols = floorDiv(all.x1 - 1, cell) - cx0 + 1, rows = floorDiv(all.y1 - 1, cell) - cy0 + 1;
        if (static_cast<long>(cols) * rows > kMostCells)
            continue;
        marked.assign(static_cast<size_t>(cols) * rows, 0);
        for (const Scissor& r : area)
            for (int cy = floorDiv(r.y0, cell) - cy0; cy <= floorDiv(r.y1 - 1, cell) - cy0; ++cy)
                for (int cx = floorDiv(r.x0, cell) - cx0; cx <= floorDiv(r.x1 - 1, cell) - cx0; ++cx)
                    marked[static_cast<size_t>(cy) * cols + cx] = 1;
        out.clear();
        above.clear();
        for (int cy = 0; cy < rows && out.size() <= most; ++cy) {
            here.clear();
            const int y0 = std::max(all.y0, (cy0 + cy) * cell), y1 = std::min(all.y1, (cy0 + cy + 1) * cell);
            for (int cx = 0; cx < cols;) {
                if (!marked[static_cast<size_t>(cy) * cols + cx]) {
                    ++cx;
                    continue;
                }
                int end = cx;
                while (end < cols && marked[static_cast<size_t>(cy) * cols + end])
                    ++end;
                auto same = std::find_if(above.begin(), above.end(),
                                         [&](const Run& run) { return run.c0 == cx && run.c1 == end; });
                if (same != above.end()) {
                    out[same->rect].y1 = y1;
                    here.push_back(*same);
                } else {
                    out.push_back(
                        {std::max(all.x0, (cx0 + cx) * cell), y0, std::min(all.x1, (cx0 + end) * cell), y1});
                    here.push_back({cx, end, out.size() - 1});
                }
                cx = end;
            }
            above.swap(here);
        }
        if (out.size() <= most) {
            area.swap(out);
            return;
        }
    }
    area.assign(1, all);
}

Scissor intersect(const Scissor& a, const Scissor& b) {
    Scissor r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return isEmpty(r) ? Scissor{} : r;
}

bool sameScissor(const Scissor& a, const Scissor& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// A coordinate as a whole pixel, held far inside the int range.
int pixelFloor(float v) {
    return static_cast<int>(std::floor(std::clamp(v, -1.0e8f, 1.0e8f)));
}

int pixelCeil(float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -1.0e8f, 1.0e8f)));
}

// Everything of two draws' states but the sampled images' versions.
bool sameState(const DrawState& a, const DrawState& b) {
    if (a.target != b.target || a.depth != b.depth || !sameScissor(a.scissor, b.scissor) ||
        a.blendEnable != b.blendEnable || a.srcBlend != b.srcBlend || a.destBlend != b.destBlend ||
        a.zEnable != b.zEnable || a.zWrite != b.zWrite || a.zFunc != b.zFunc ||
        a.textureFactor != b.textureFactor)
        return false;
    for (int s = 0; s < kMaxStages; ++s) {
        const StageState &p = a.stages[s], &q = b.stages[s];
        if (p.colorOp != q.colorOp || p.colorArg1 != q.colorArg1 || p.colorArg2 != q.colorArg2 ||
            p.alphaOp != q.alphaOp || p.alphaArg1 != q.alphaArg1 || p.alphaArg2 != q.alphaArg2 ||
            p.texCoordIndex != q.texCoordIndex)
            return false;
        const SamplerState &m = a.samplers[s], &n = b.samplers[s];
        if (m.magFilter != n.magFilter || m.minFilter != n.minFilter || m.mipFilter != n.mipFilter ||
            m.addressU != n.addressU || m.addressV != n.addressV)
            return false;
        if (a.textures[s] != b.textures[s])
            return false;
    }
    return true;
}

int levelCount(const DrawState& state, int stage) {
    const TextureLevels* levels = state.textures[stage];
    return levels ? std::clamp(levels->count, 0, kMaxLevels) : 0;
}

// The rectangle whose pixels a record covers whatever they held, as coversWhole's test
// finds it; empty when it has none.
Scissor coveredRect(const RegionFrame::Record& record) {
    if (record.clear)
        return record.state.scissor;
    if (record.state.blendEnable || record.state.zEnable || record.vertices.size() < 6)
        return {};
    const RasterVertex* v = record.vertices.data();
    float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
    for (int i = 1; i < 6; ++i) {
        left = std::min(left, v[i].x);
        right = std::max(right, v[i].x);
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return {};
    // Each triangle has three different corners of the rectangle, and the corners they miss are
    // opposite, so they meet along a diagonal and leave no gap.
    unsigned seen[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        const bool atX = v[i].x == left || v[i].x == right;
        const bool atY = v[i].y == top || v[i].y == bottom;
        if (!atX || !atY || !(v[i].rhw > 0.0f))
            return {};
        seen[i / 3] |= 1u << ((v[i].x == right ? 1 : 0) + (v[i].y == bottom ? 2 : 0));
    }
    if (std::popcount(seen[0]) != 3 || std::popcount(seen[1]) != 3 ||
        (std::countr_zero(15u & ~seen[0]) ^ std::countr_zero(15u & ~seen[1])) != 3)
        return {};
    // Pixels whose centres (at whole coordinates) lie inside by more than the fill rule's ties
    // and the snapping of corners to the sub-pixel grid.
    constexpr float kMargin = 1.0f / 64.0f;
    return intersect(record.state.scissor, {pixelFloor(left + kMargin) + 1, pixelFloor(top + kMargin) + 1,
                                            pixelCeil(right - kMargin), pixelCeil(bottom - kMargin)});
}

} // namespace

void RegionFrame::add(Area& area, const Scissor& rect) {
    if (isEmpty(rect))
        return;
    std::vector<Scissor> pieces{rect}, next;
    for (const Scissor& existing : area) {
        next.clear();
        for (const Scissor& piece : pieces)
            subtract(piece, existing, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    area.insert(area.end(), pieces.begin(), pieces.end());
    if (area.size() > kMostRectangles)
        coarsen(area, kMostRectangles);
}

void RegionFrame::begin(RasterImage* target) {
    target_ = target;
    startVersion_ = target ? target->version() : 0;
    held_.clear();
}

bool RegionFrame::holds(const DrawState& state) const {
    if (state.target != target_ || state.zEnable)
        return false;
    for (int s = 0; s < kMaxStages; ++s)
        for (int l = 0; l < levelCount(state, s); ++l)
            if (state.textures[s]->levels[l] == target_)
                return false;
    return true;
}

void RegionFrame::addDraw(const DrawState& state, const RasterVertex* vertices, size_t triangles) {
    Record& record = held_.emplace_back();
    if (!spareVertices_.empty()) {
        record.vertices.swap(spareVertices_.back());
        spareVertices_.pop_back();
    }
    record.state = state;
    record.vertices.assign(vertices, vertices + triangles * 3);
    for (int s = 0; s < kMaxStages; ++s)
        for (int l = 0; l < levelCount(state, s); ++l) {
            RasterImage* image = state.textures[s]->levels[l];
            record.serials[s][l] = image ? image->serial() : 0;
            record.versions[s][l] = image ? image->version() : 0;
        }
    // The pixels the triangles can cover: their corners' box, a pixel wider on each side.
    bool finite = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < record.vertices.size(); ++i) {
        const RasterVertex& v = record.vertices[i];
        finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
        x0 = i == 0 ? v.x : std::min(x0, v.x);
        y0 = i == 0 ? v.y : std::min(y0, v.y);
        x1 = i == 0 ? v.x : std::max(x1, v.x);
        y1 = i == 0 ? v.y : std::max(y1, v.y);
    }
    record.bounds = state.scissor;
    if (finite)
        record.bounds = intersect(
            state.scissor, {pixelFloor(x0) - 1, pixelFloor(y0) - 1, pixelCeil(x1) + 1, pixelCeil(y1) + 1});
}

void RegionFrame::addClear(const Scissor& rect, uint32_t argb) {
    Record& record = held_.emplace_back();
    record.clear = true;
    record.state.target = target_;
    record.state.scissor = rect;
    record.argb = argb;
    record.bounds = rect;
}

bool RegionFrame::samples(const RasterImage* image) const {
    if (!image)
        return false;
    for (const Record& record : held_)
        for (int s = 0; s < kMaxStages; ++s)
            for (int l = 0; l < levelCount(record.state, s); ++l)
                if (record.state.textures[s]->levels[l] == image)
                    return true;
    return false;
}

const RegionFrame::History* RegionFrame::historyOf(uint64_t serial) const {
    for (const History& history : histories_)
        if (history.serial == serial)
            return &history;
    return nullptr;
}

// Where a draw that lays its texture straight onto the target (u follows x and v follows y,
// in proportion, without perspective, inside the texture) reads the texels of a rectangle:
// the pixels of its area whose samples can touch them. Otherwise its whole area.
Scissor RegionFrame::sampledArea(const Record& record, int stage, const Scissor& texels) const {
    const int coords = record.state.stages[stage].texCoordIndex;
    const RasterImage* image = record.state.textures[stage]->levels[0];
    if (coords < 0 || coords >= kMaxStages || image == nullptr || record.vertices.empty())
        return record.bounds;
    const float width = static_cast<float>(image->width());
    const float height = static_cast<float>(image->height());
    const std::vector<RasterVertex>& v = record.vertices;
    size_t left = 0, right = 0, top = 0, bottom = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].rhw != v[0].rhw)
            return record.bounds;
        left = v[i].x < v[left].x ? i : left;
        right = v[i].x > v[right].x ? i : right;
        top = v[i].y < v[top].y ? i : top;
        bottom = v[i].y > v[bottom].y ? i : bottom;
    }
    if (v[right].x - v[left].x < 1.0f || v[bottom].y - v[top].y < 1.0f)
        return record.bounds;
    // Texels per pixel along each axis.
    const float su = (v[right].u[coords] - v[left].u[coords]) * width / (v[right].x - v[left].x);
    const float sv = (v[bottom].v[coords] - v[top].v[coords]) * height / (v[bottom].y - v[top].y);
    if (!std::isfinite(su) || !std::isfinite(sv) || std::fabs(su) < 1.0e-3f || std::fabs(sv) < 1.0e-3f)
        return record.bounds;
    const float u0 = v[left].u[coords] * width, x0 = v[left].x;
    const float v0 = v[top].v[coords] * height, y0 = v[top].y;
    constexpr float kSlack = 1.0e-2f; // texels
    for (const RasterVertex& p : v) {
        const float tu = p.u[coords] * width, tv = p.v[coords] * height;
        if (std::fabs(tu - (u0 + su * (p.x - x0))) > kSlack ||
            std::fabs(tv - (v0 + sv * (p.y - y0))) > kSlack || tu < -kSlack || tv < -kSlack ||
            tu > width + kSlack || tv > height + kSlack)
            return record.bounds;
    }
    // A texel a little outside the rectangle can still weigh in a filtered sample.
    const float ua = (static_cast<float>(texels.x0) - 2.0f - u0) / su + x0;
    const float ub = (static_cast<float>(texels.x1) + 2.0f - u0) / su + x0;
    const float va = (static_cast<float>(texels.y0) - 2.0f - v0) / sv + y0;
    const float vb = (static_cast<float>(texels.y1) + 2.0f - v0) / sv + y0;
    const Scissor pixels{pixelFloor(std::min(ua, ub)) - 1, pixelFloor(std::min(va, vb)) - 1,
                         pixelCeil(std::max(ua, ub)) + 1, pixelCeil(std::max(va, vb)) + 1};
    return intersect(record.bounds, pixels);
}

RegionFrame::Match RegionFrame::compare(const Record& before, const Record& now, Area& area) const {
    if (before.clear != now.clear || !sameState(before.state, now.state))
        return Match::Different;
    if (now.clear)
        return before.argb == now.argb ? Match::Same : Match::Different;
    if (before.vertices.size() != now.vertices.size() ||
        std::memcmp(before.vertices.data(), now.vertices.data(),
                    now.vertices.size() * sizeof(RasterVertex)) != 0)
        return Match::Different;
    Match match = Match::Same;
    for (int s = 0; s < kMaxStages; ++s) {
        const int levels = levelCount(now.state, s);
        bool changed = false;
        for (int l = 0; l < levels; ++l) {
            if (before.serials[s][l] != now.serials[s][l])
                return Match::Different;
            changed = changed || before.versions[s][l] != now.versions[s][l];
        }
        if (!changed)
            continue;
        // A newer picture of a target whose last frame changed a known area.
        const History* history = levels == 1 ? historyOf(now.serials[s][0]) : nullptr;
        if (history == nullptr || before.versions[s][0] != history->changedFrom ||
            now.versions[s][0] != history->version)
            return Match::Different;
        for (const Scissor& texels : history->changed)
            add(area, sampledArea(now, s, texels));
        match = Match::Within;
    }
    return match;
}

const RegionFrame::Area& RegionFrame::close(std::vector<Record>& records) {
    records.swap(held_);
    held_.clear();
    area_.clear();
    RasterImage* target = target_;
    target_ = nullptr;
    if (!target || records.empty())
        return area_;
    const Scissor whole{0, 0, target->width(), target->height()};
    const History* history = historyOf(target->serial());
    const Scissor covered = coveredRect(records.front());
    // Pixels changed outside region frames since the last one: nothing is known of them.
    if (history == nullptr || history->version != target->version() || target->version() != startVersion_ ||
        isEmpty(covered)) {
        area_.assign(1, whole);
        return area_;
    }
    const std::vector<Record>& before = history->records;
    // The draws both frames begin with and end with; between them, all differs.
    size_t head = 0;
    while (head < before.size() && head < records.size()) {
        if (compare(before[head], records[head], area_) == Match::Different)
            break;
        ++head;
    }
    size_t tail = 0;
    while (tail < before.size() - head && tail < records.size() - head) {
        if (compare(before[before.size() - 1 - tail], records[records.size() - 1 - tail], area_) ==
            Match::Different)
            break;
        ++tail;
    }
    for (size_t i = head; i + tail < before.size(); ++i)
        add(area_, intersect(before[i].bounds, whole));
    for (size_t i = head; i + tail < records.size(); ++i)
        add(area_, intersect(records[i].bounds, whole));
    // Outside the rectangle the frame begins by covering, a draw may blend with whatever the
    // pixels held: there it is drawn again every time, as the whole frame would be.
    std::vector<Scissor> outside;
    for (const Record& record : records) {
        outside.clear();
        subtract(intersect(record.bounds, whole), covered, outside);
        for (const Scissor& piece : outside)
            add(area_, piece);
    }
    return area_;
}

bool RegionFrame::changedSince(const RasterImage* image, uint64_t version, Area& area) const {
    area.clear();
    if (image == nullptr)
        return false;
    if (image->version() == version)
        return true;
    const History* history = historyOf(image->serial());
    if (history == nullptr || history->changedFrom != version || history->version != image->version())
        return false;
    area = history->changed;
    return true;
}

void RegionFrame::keep(std::vector<Record>&& records) {
    const RasterImage* target = records.empty() ? nullptr : records.front().state.target;
    if (target == nullptr)
        return;
    History* history = nullptr;
    for (History& h : histories_)
        if (h.serial == target->serial())
            history = &h;
    if (history == nullptr) {
        if (histories_.size() < kHistories) {
            history = &histories_.emplace_back();
        } else {
            history = &*std::min_element(histories_.begin(), histories_.end(),
                                         [](const History& a, const History& b) { return a.used < b.used; });
        }
    }
    history->serial = target->serial();
    history->changedFrom = startVersion_;
    history->version = target->version();
    history->changed = area_;
    // The records the history held give their storage to the next frames' draws: a frame of a
    // hundred draws would otherwise ask for a hundred blocks of memory and give them back.
    std::vector<Record> old = std::move(history->records);
    history->records = std::move(records);
    history->used = ++frames_;
    for (Record& record : old)
        if (!record.vertices.empty() && spareVertices_.size() < kMostSpareVertices) {
            record.vertices.clear();
            spareVertices_.push_back(std::move(record.vertices));
        }
    if (held_.empty() && old.capacity() > held_.capacity()) {
        old.clear();
        held_.swap(old);
    }
}

} // namespace Platform::Raster
