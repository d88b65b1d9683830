#pragma once
// A small way-point graph made from bytes, for comparing the path finder with the plain
// search: up to 24 nodes with few distinct ids in no order (so that a tie-break by id would
// show) on a small grid (so that weights tie), some far away or without a number, some blocked
// or disabled, links one way or both, and a query.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "game/world/route/CWayPoint.h"

namespace routetest {

class GraphFromBytes {
public:
    GraphFromBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {
        const int count = 1 + Next() % 24;
        for (int i = 0; i < count; ++i) {
            const float x = Coordinate(Next());
            const float y = Coordinate(Next());
            const uint8_t flags = Next();
            nodes.push_back(std::make_unique<CWayPoint>(x, y, flags % 6, nullptr));
            nodes.back()->blocked = (flags & 0x40) != 0;
            nodes.back()->disabled = (flags & 0x80) != 0 && (flags & 0x20) != 0;
        }
        start = nodes[Next() % nodes.size()].get();
        goal = nodes[Next() % nodes.size()].get();
        allowBlocked = (Next() & 1) != 0;
        while (used_ + 3 <= size_) {
            CWayPoint* a = nodes[Next() % nodes.size()].get();
            CWayPoint* b = nodes[Next() % nodes.size()].get();
            a->AddNeighbour(b);
            if ((Next() & 3) != 0)
                b->AddNeighbour(a);
        }
    }

    std::vector<std::unique_ptr<CWayPoint>> nodes;
    CWayPoint* start = nullptr;
    CWayPoint* goal = nullptr;
    bool allowBlocked = false;

private:
    uint8_t Next() { return used_ < size_ ? data_[used_++] : 0; }
    // Mostly a small grid of 10-pixel steps, so that equal weights are common; now and then
    // far away (beyond the weight ceiling) or no number at all.
    static float Coordinate(uint8_t byte) {
        if (byte == 255)
            return 20000.0f;
        if (byte == 254)
            return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(byte % 8) * 10.0f;
    }

    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

} // namespace routetest
