#pragma once
#include "platform/raster/TriangleSetup.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Raster {

// Exact span of covered pixel centres on each row, clipped to the triangle's bounds. A
// sloped edge bounds x by a quotient; it is stepped from row to row without a division,
// kept exact as quotient and remainder.
class SpanWalker {
public:
    SpanWalker(const TriangleSetup& t, int py) : t_(t) {
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            Edge& e = edges_[i];
            e.dx = t.X[j] - t.X[i];
            int64_t dy = t.Y[j] - t.Y[i];
            e.bias = t.topLeft[i] ? 0 : 1;
            e.y = t.Y[i];
            if (dy == 0) {
                e.kind = kFlat;
                continue;
            }
            e.kind = dy < 0 ? kLower : kUpper;
            e.k = (dy < 0 ? -dy : dy) << kSubPixelBits;
            int64_t c = e.dx * ((static_cast<int64_t>(py) << kSubPixelBits) - t.Y[i]) + dy * t.X[i];
            int64_t n = e.kind == kLower ? e.bias - c : c - e.bias;
            split(n, e.k, e.q, e.r);
            int64_t step = (e.kind == kLower ? -e.dx : e.dx) << kSubPixelBits;
            split(step, e.k, e.dq, e.dr);
        }
        cy_ = static_cast<int64_t>(py) << kSubPixelBits;
    }

    [[gnu::always_inline]] bool span(int& xl, int& xr) const {
        int64_t lo = t_.minX, hi = t_.maxX;
        for (const Edge& e : edges_) {
            if (e.kind == kFlat) {
                if (e.dx * (cy_ - e.y) < e.bias)
                    return false;
            } else if (e.kind == kLower) {
                lo = std::max(lo, e.q + (e.r != 0 ? 1 : 0));
            } else {
                hi = std::min(hi, e.q);
            }
        }
        if (lo > hi)
            return false;
        xl = static_cast<int>(lo);
        xr = static_cast<int>(hi);
        return true;
    }

    [[gnu::always_inline]] void next() {
        cy_ += 1 << kSubPixelBits;
        for (Edge& e : edges_) {
            if (e.kind == kFlat)
                continue;
            e.q += e.dq;
            e.r += e.dr;
            if (e.r >= e.k) {
                e.r -= e.k;
                ++e.q;
            }
        }
    }

private:
    enum Kind { kFlat, kLower, kUpper };
    struct Edge {
        Kind kind = kFlat;
        int64_t dx = 0, y = 0, bias = 0, k = 1, q = 0, r = 0, dq = 0, dr = 0;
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

    const TriangleSetup& t_;
    Edge edges_[3];
    int64_t cy_ = 0;
};

} // namespace Platform::Raster
