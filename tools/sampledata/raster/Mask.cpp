/*
 * Turns vector paths into coverage masks and combines, blurs and thickens them. A mask is a
 * rectangle of floats with its own place in the picture: Ref and Local count from its corner, At
 * takes picture coordinates, and code that mixes two masks has to convert between them. Union,
 * Blurred and Dilated enlarge the rectangle to hold their result, while Intersect and Subtract
 * keep the rectangle they are called on.
 */
#include "sampledata/raster/Mask.h"

#include <algorithm>
#include <cmath>

namespace sampledata {

namespace {

// Runs downwards, with y0 < y1 in mask coordinates; winding is 1 if the contour ran that way and
// -1 if it was flipped.
struct Edge {
    float x0, y0, x1, y1;
    int winding;
};

// Adds coverage of the span [a, b) (pixel units, local) to the row, weighted.
void AddSpan(std::vector<float>& row, float a, float b, float weight) {
    const int width = static_cast<int>(row.size());
    a = std::max(a, 0.0f);
    b = std::min(b, static_cast<float>(width));
    if (b <= a)
        return;
    // Partly covered end pixels get their share. The span 2.25 to 4.5 at weight 0.2 adds 0.15 to
    // pixel 2, 0.2 to pixel 3 and 0.1 to pixel 4.
    const int ia = static_cast<int>(a), ib = static_cast<int>(b);
    if (ia == ib) {
        row[static_cast<size_t>(ia)] += (b - a) * weight;
        return;
    }
    row[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - a) * weight;
    for (int i = ia + 1; i < ib; ++i)
        row[static_cast<size_t>(i)] += weight;
    // When b equals the width, ib is one past the row and nothing is left to add.
    if (ib < width)
        row[static_cast<size_t>(ib)] += (b - static_cast<float>(ib)) * weight;
}

// One box pass along rows (horizontal) or columns; the window is 2r+1 wide.
void BoxPass(std::vector<float>& data, int width, int height, int r, bool horizontal) {
    if (r <= 0)
        return;
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<float> line(static_cast<size_t>(length));
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? data[static_cast<size_t>(l) * width + i]
                              : data[static_cast<size_t>(i) * width + l];
        };
        // The line is copied first because results are written back in place, and the sliding sum
        // still has to subtract the old values.
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = at(i);
        double sum = 0;
        // Samples beyond the ends count as 0 while the divisor stays 2r + 1, so coverage fades out
        // at the border.
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < length)
                sum += line[static_cast<size_t>(i)];
        for (int i = 0; i < length; ++i) {
            at(i) = static_cast<float>(sum) * norm;
            // Moves the window on by one, dropping its first sample and taking in the next, so the
            // cost does not depend on r.
            const int out = i - r, in = i + r + 1;
            if (out >= 0)
                sum -= line[static_cast<size_t>(out)];
            if (in < length)
                sum += line[static_cast<size_t>(in)];
        }
    }
}

} // namespace

// Negative sizes become 0, so a clipped box that lies wholly outside the picture ends up as an
// empty mask.
Mask::Mask(int x0, int y0, int width, int height)
    : x0_(x0), y0_(y0), width_(std::max(width, 0)), height_(std::max(height, 0)),
      data_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f) {}

Mask Mask::FromPath(const Path& path, int clipWidth, int clipHeight, FillRule rule) {
    float minX, minY, maxX, maxY;
    if (!path.Bounds(minX, minY, maxX, maxY))
        return Mask();
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(clipWidth, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(clipHeight, static_cast<int>(std::ceil(maxY)) + 1);
    Mask mask(x0, y0, x1 - x0, y1 - y0);
    if (mask.Empty())
        return mask;

    std::vector<Edge> edges;
    for (const Path::Contour& c : path.Contours())
        for (size_t i = 0; i < c.size(); ++i) {
            Vec2 p = c[i], q = c[(i + 1) % c.size()];
            // Horizontal edges cross no scanline, and dropping them also keeps the division by y1
            // - y0 below from being by zero.
            if (p.y == q.y)
                continue;
            int winding = 1;
            if (p.y > q.y) {
                std::swap(p, q);
                winding = -1;
            }
            // Edges are moved to mask coordinates but not clipped; the scanlines limit them
            // vertically and AddSpan horizontally.
            edges.push_back({p.x - static_cast<float>(x0), p.y - static_cast<float>(y0),
                             q.x - static_cast<float>(x0), q.y - static_cast<float>(y0), winding});
        }
    // The order by top end lets the scan below stop at the first edge that starts beneath the
    // scanline.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    constexpr int kSub = 5;
    constexpr float kWeight = 1.0f / kSub;
    std::vector<float> row(static_cast<size_t>(mask.width_));
    std::vector<std::pair<float, int>> crossings;
    for (int y = 0; y < mask.height_; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSub; ++s) {
            // Five scanlines per pixel row, at 0.1, 0.3, 0.5, 0.7 and 0.9. Coverage is therefore
            // exact along x within each scanline but comes in fifths down y.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSub;
            crossings.clear();
            for (const Edge& e : edges) {
                if (e.y0 > sy)
                    break;
                // An edge holds its top end but not its bottom one, so a vertex shared by two
                // edges that continue downwards is counted once.
                if (sy >= e.y1)
                    continue;
                const float t = (sy - e.y0) / (e.y1 - e.y0);
                crossings.push_back({e.x0 + (e.x1 - e.x0) * t, e.winding});
            }
            std::sort(crossings.begin(), crossings.end(), [](const auto& a, const auto& b) {
                return a.first < b.first || (a.first == b.first && a.second < b.second);
            });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // Decides for the span between crossing i and the next. With windings 1, 1, -1,
                // -1, NonZero fills all three spans, while the other rule leaves the middle one
                // open.
                winding += rule == FillRule::NonZero ? crossings[i].second : 1;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside)
                    AddSpan(row, crossings[i].first, crossings[i + 1].first, kWeight);
            }
        }
        // Rounding can carry the sum of five fifths slightly above 1, hence the limit.
        for (int x = 0; x < mask.width_; ++x)
            mask.Ref(x, y) = std::min(row[static_cast<size_t>(x)], 1.0f);
    }
    return mask;
}

Mask& Mask::Union(const Mask& other) {
    if (other.Empty())
        return *this;
    // An empty mask still has a position, which would otherwise stretch the joint rectangle for
    // nothing.
    if (Empty()) {
        *this = other;
        return *this;
    }
    const int nx0 = std::min(x0_, other.x0_), ny0 = std::min(y0_, other.y0_);
    const int nx1 = std::max(x0_ + width_, other.x0_ + other.width_);
    const int ny1 = std::max(y0_ + height_, other.y0_ + other.height_);
    // Takes the larger coverage, not the sum, so overlapping soft edges do not become too solid.
    Mask out(nx0, ny0, nx1 - nx0, ny1 - ny0);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x)
            out.Ref(x, y) = std::max(At(x + nx0, y + ny0), other.At(x + nx0, y + ny0));
    *this = std::move(out);
    return *this;
}

// Coverages multiply, so two half-covered pixels give 0.25. The other mask is read at picture
// coordinates that may lie outside its rectangle.
Mask& Mask::Intersect(const Mask& other) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Ref(x, y) *= other.At(x + x0_, y + y0_);
    return *this;
}

Mask& Mask::Subtract(const Mask& other) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Ref(x, y) *= 1.0f - other.At(x + x0_, y + y0_);
    return *this;
}

Mask& Mask::Scale(float factor) {
    for (float& v : data_)
        v = std::clamp(v * factor, 0.0f, 1.0f);
    return *this;
}

// Only the corner moves; the coverage data is untouched.
Mask& Mask::Offset(int dx, int dy) {
    x0_ += dx;
    y0_ += dy;
    return *this;
}

Mask Mask::Blurred(float radius) const {
    // Three box passes of width w approximate a Gaussian with sigma^2 = (w^2 - 1) / 4.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    // Each of the three passes spreads coverage by r pixels, so this margin keeps the blur from
    // being cut off.
    const int grow = 3 * r;
    Mask out(x0_ - grow, y0_ - grow, width_ + 2 * grow, height_ + 2 * grow);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.Ref(x + grow, y + grow) = Local(x, y);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(out.data_, out.width_, out.height_, r, true);
        BoxPass(out.data_, out.width_, out.height_, r, false);
    }
    return out;
}

Mask Mask::Dilated(int radius) const {
    if (radius <= 0)
        return *this;
    Mask out(x0_ - radius, y0_ - radius, width_ + 2 * radius, height_ + 2 * radius);
    std::vector<std::pair<int, int>> pen;
    // Builds a round pen; the extra radius / 2 fills out its rim. For radius 2 the limit is 5,
    // which takes in (2, 1) but not the corner (2, 2), leaving 21 points.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + radius / 2)
                pen.push_back({dx, dy});
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float v = Local(x, y);
            if (v <= 0)
                continue;
            for (const auto& [dx, dy] : pen) {
                float& d = out.Ref(x + radius + dx, y + radius + dy);
                // Keeps the strongest coverage that reaches a pixel, so the soft edge of the shape
                // is carried outwards.
                d = std::max(d, v);
            }
        }
    return out;
}

} // namespace sampledata
