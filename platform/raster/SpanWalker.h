#pragma once
#include "platform/raster/TriangleSetup.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Raster {

// Exact span of covered pixel centres on each row, clipped to the triangle's bounds. A
// sloped edge bounds x by a quotient; it is stepped from row to row without a division,
// kept exact as quotient and remainder. Edges rising to the right bound the span on the
// left, edges falling to the right bound it on the right, and a horizontal edge only
// decides whether the row it lies on is in (the fill rule).
class SpanWalker {
public:
    SpanWalker(const TriangleSetup& t, int py) : minX_(t.minX), maxX_(t.maxX) {
        cy_ = static_cast<int64_t>(py) << kSubPixelBits;
        Edge lower[3], upper[3];
        int lowers = 0, uppers = 0;
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            int64_t dx = t.X[j] - t.X[i], dy = t.Y[j] - t.Y[i];
            int64_t bias = t.topLeft[i] ? 0 : 1;
            if (dy == 0) {
                // Inside where dx (cy - y) >= bias: a row range, open or closed at the edge.
                if (dx > 0)
                    flatMin_ = std::max(flatMin_, t.Y[i] + bias);
                else if (dx < 0)
                    flatMax_ = std::min(flatMax_, t.Y[i] - bias);
                else if (bias > 0)
                    flatMin_ = INT64_MAX; // a degenerate edge covers nothing
                continue;
            }
            Edge& e = dy < 0 ? lower[lowers++] : upper[uppers++];
            e.k = (dy < 0 ? -dy : dy) << kSubPixelBits;
            int64_t c = dx * (cy_ - t.Y[i]) + dy * t.X[i];
            split(dy < 0 ? bias - c : c - bias, e.k, e.q, e.r);
            split((dy < 0 ? -dx : dx) << kSubPixelBits, e.k, e.dq, e.dr);
        }
        lowers_ = lowers;
        count_ = lowers + uppers;
        for (int i = 0; i < lowers; ++i)
            edges_[i] = lower[i];
        for (int i = 0; i < uppers; ++i)
            edges_[lowers + i] = upper[i];
    }

    [[gnu::always_inline]] bool span(int& xl, int& xr) const {
        if (cy_ < flatMin_ || cy_ > flatMax_)
            return false;
        int64_t lo = minX_, hi = maxX_;
        for (int i = 0; i < lowers_; ++i)
            lo = std::max(lo, edges_[i].q + (edges_[i].r != 0 ? 1 : 0));
        for (int i = lowers_; i < count_; ++i)
            hi = std::min(hi, edges_[i].q);
        if (lo > hi)
            return false;
        xl = static_cast<int>(lo);
        xr = static_cast<int>(hi);
        return true;
    }

    [[gnu::always_inline]] void next() {
        cy_ += 1 << kSubPixelBits;
        for (int i = 0; i < count_; ++i) {
            Edge& e = edges_[i];
            e.q += e.dq;
            e.r += e.dr;
            if (e.r >= e.k) {
                e.r -= e.k;
                ++e.q;
            }
        }
    }

private:
    struct Edge {
        int64_t k = 1, q = 0, r = 0, dq = 0, dr = 0;
    };
    // n = q x k + r with 0 <= r < k.
    static void split(int64_t n, int64_t k, int64_t& q, int64_t& r) {
        q = n / k;
        r = n % k;
        if (r < 0) {
            r += k;
            --q;
        }
    }

    Edge edges_[3]; // the left bounds first, then the right bounds
    int lowers_ = 0, count_ = 0;
    int64_t minX_, maxX_;
    int64_t flatMin_ = INT64_MIN, flatMax_ = INT64_MAX; // rows (y x 256) a horizontal edge lets in
    int64_t cy_ = 0;
};

} // namespace Platform::Raster
