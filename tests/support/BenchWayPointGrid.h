#pragma once
// The way-point graph the world's benchmarks walk on: 50 x 40 = 2,000 points on a jittered
// 32-pixel grid, ids from 1 in row order. A small fixed generator makes the graph (and
// whatever a benchmark draws from it afterwards) the same on every machine.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/world/route/CWayPoint.h"

namespace testsupport {

class BenchLcg {
public:
    explicit BenchLcg(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

class BenchWayPointGrid {
public:
    static constexpr int kColumns = 50;
    static constexpr int kRows = 40;
    static constexpr float kSpacing = 32.0f;

    // rough: a few points blocked, a few grid links missing and some diagonals added, all drawn
    // from the generator; otherwise every point is open and linked to its grid neighbours.
    BenchWayPointGrid(BenchLcg& random, bool rough) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const float x =
                    static_cast<float>(column) * kSpacing + static_cast<float>(random.Below(13) - 6);
                const float y = static_cast<float>(row) * kSpacing + static_cast<float>(random.Below(13) - 6);
                nodes.push_back(std::make_unique<CWayPoint>(x, y, 1 + row * kColumns + column, nullptr));
                if (rough)
                    nodes.back()->blocked = random.Below(100) < 3;
            }
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                if (column + 1 < kColumns && (!rough || random.Below(100) >= 8))
                    Link(At(row, column), At(row, column + 1));
                if (row + 1 < kRows && (!rough || random.Below(100) >= 8))
                    Link(At(row, column), At(row + 1, column));
                if (rough && row + 1 < kRows && column + 1 < kColumns && random.Below(100) < 15)
                    Link(At(row, column), At(row + 1, column + 1));
            }
    }

    CWayPoint* At(int row, int column) const {
        return nodes[static_cast<size_t>(row * kColumns + column)].get();
    }
    CWayPoint* Any(BenchLcg& random) const {
        return nodes[static_cast<size_t>(random.Below(static_cast<int>(nodes.size())))].get();
    }

    std::vector<std::unique_ptr<CWayPoint>> nodes;

private:
    static void Link(CWayPoint* a, CWayPoint* b) {
        a->AddNeighbour(b);
        b->AddNeighbour(a);
    }
};

} // namespace testsupport
