#include "game/world/route/CPathFinder.h"

#include <algorithm>

#include "game/world/route/CWayPoint.h"

namespace {

// Heap order: a heavier entry sinks; equal weights go by way-point id, then by the order the
// nodes were reached.
struct Heavier {
    template <class W> bool operator()(const W& a, const W& b) const {
        if (a.f != b.f)
            return a.f > b.f;
        if (a.id != b.id)
            return a.id > b.id;
        return a.index > b.index;
    }
};

constexpr int kFirstTableBits = 6;

} // namespace

CPathFinder::CPathFinder() = default;
CPathFinder::~CPathFinder() = default;

bool CPathFinder::FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                           bool allowBlocked) {
    if (!start || !goal)
        return false;
    if (!allowBlocked && (start->blocked || goal->blocked))
        return false;
    Reset();
    route.clear();
    start_ = start;
    goal_ = goal;

    MakeEntry(start, -1);
    while (!waiting_.empty()) {
        std::pop_heap(waiting_.begin(), waiting_.end(), Heavier());
        const int32_t current = waiting_.back().index;
        waiting_.pop_back();
        CWayPoint* node = records_[static_cast<size_t>(current)].entry.node;
        if (node == goal) {
            // Parents always come earlier in the record list, so the walk back ends at the start.
            for (int32_t i = current; i >= 0; i = records_[static_cast<size_t>(i)].parentIndex)
                route.push_back(records_[static_cast<size_t>(i)].entry.node);
            std::reverse(route.begin(), route.end());
            return true;
        }
        for (CWayPoint* neighbour : node->GetNeighbours()) {
            if ((neighbour->blocked && !allowBlocked) || neighbour->disabled || Lookup(neighbour) >= 0)
                continue;
            MakeEntry(neighbour, current);
        }
        records_[static_cast<size_t>(current)].closed = true;
    }
    // Nothing left that may be expanded: every reachable node was tried, or what remains weighs
    // more than the ceiling.
    return false;
}

void CPathFinder::MakeEntry(CWayPoint* node, int32_t parentIndex) {
    Record record;
    record.entry.node = node;
    record.parentIndex = parentIndex;
    if (parentIndex < 0) {
        const float dx = goal_->x - node->x;
        const float dy = goal_->y - node->y;
        record.entry.g = 0.0f;
        record.entry.f = dx * dx + dy * dy;
    } else {
        const PathSearchEntry& parent = records_[static_cast<size_t>(parentIndex)].entry;
        const float dx = parent.node->x - node->x;
        const float dy = parent.node->y - node->y;
        record.entry.parent = parent.node;
        record.entry.g = parent.g + dx * dx + dy * dy;
        record.entry.f = record.entry.g;
    }
    const int32_t index = static_cast<int32_t>(records_.size());
    records_.push_back(record);
    Remember(node, index);
    // A weight at or above the ceiling, or no number at all, is never chosen; the record still
    // marks the node as reached.
    if (record.entry.f < kWeightCeiling) {
        waiting_.push_back(Waiting{record.entry.f, node->id, index});
        std::push_heap(waiting_.begin(), waiting_.end(), Heavier());
    }
}

void CPathFinder::Reset() {
    records_.clear();
    waiting_.clear();
    if (table_.empty()) {
        tableBits_ = kFirstTableBits;
        table_.assign(size_t{1} << tableBits_, Slot());
    }
    // A new stamp frees every slot at once; when the counter comes round, the slots are wiped.
    if (++stamp_ == 0) {
        std::fill(table_.begin(), table_.end(), Slot());
        stamp_ = 1;
    }
}

namespace {

size_t HashNode(const void* node, int bits) {
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node)) >> 3;
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

} // namespace

int32_t CPathFinder::Lookup(const CWayPoint* node) const {
    if (table_.empty())
        return -1;
    const size_t mask = table_.size() - 1;
    for (size_t i = HashNode(node, tableBits_);; i = (i + 1) & mask) {
        const Slot& slot = table_[i];
        if (slot.stamp != stamp_)
            return -1;
        if (slot.node == node)
            return slot.index;
    }
}

void CPathFinder::Remember(const CWayPoint* node, int32_t index) {
    // At most half full, so probes stay short and always meet a free slot.
    if (records_.size() * 2 > table_.size())
        GrowTable();
    const size_t mask = table_.size() - 1;
    size_t i = HashNode(node, tableBits_);
    while (table_[i].stamp == stamp_)
        i = (i + 1) & mask;
    table_[i] = Slot{node, stamp_, index};
}

void CPathFinder::GrowTable() {
    ++tableBits_;
    table_.assign(size_t{1} << tableBits_, Slot());
    const size_t mask = table_.size() - 1;
    // Every record but the one being added (the last) goes into the larger table.
    for (size_t r = 0; r + 1 < records_.size(); ++r) {
        size_t i = HashNode(records_[r].entry.node, tableBits_);
        while (table_[i].stamp == stamp_)
            i = (i + 1) & mask;
        table_[i] = Slot{records_[r].entry.node, stamp_, static_cast<int32_t>(r)};
    }
}

bool CPathFinder::FindEntry(const CWayPoint* node, PathSearchEntry& out) const {
    const int32_t index = Lookup(node);
    if (index < 0)
        return false;
    out = records_[static_cast<size_t>(index)].entry;
    return true;
}

bool CPathFinder::IsOpen(const CWayPoint* node) const {
    const int32_t index = Lookup(node);
    return index >= 0 && !records_[static_cast<size_t>(index)].closed;
}

bool CPathFinder::IsClosed(const CWayPoint* node) const {
    const int32_t index = Lookup(node);
    return index >= 0 && records_[static_cast<size_t>(index)].closed;
}
