#include "game/world/route/CPathFinder.h"

#include <algorithm>

#include "game/world/route/CWayPoint.h"

CPathFinder::CPathFinder() = default;
CPathFinder::~CPathFinder() = default;

// Called for every node a search reaches; kept in this file so that it is inlined there.
inline void CPathFinder::Reach(CWayPoint* node, int32_t parentOrder, float g, float f) {
    const int32_t order = static_cast<int32_t>(reached_.size());
    reached_.push_back(node);
    CWayPoint::SearchNote& note = node->search_;
    note.stamp = stamp_;
    note.g = g;
    note.order = order;
    note.parentOrder = parentOrder;
    note.closed = false;
    // A weight at or above the ceiling, or no number at all, is never chosen; the note still
    // marks the node as reached.
    if (f < kWeightCeiling)
        queue_.Push(f, order);
}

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

    // The start is weighed by its squared distance to the goal; past the start there is no
    // estimate towards the goal, so every other weight is the cost itself: the sum of the
    // squared lengths of the links walked.
    const float dx = goal->x - start->x;
    const float dy = goal->y - start->y;
    startWeight_ = dx * dx + dy * dy;
    Reach(start, -1, 0.0f, startWeight_);
    // A start that is its own goal is the route, unless its weight is no number at all (a
    // node placed at no number is taken nowhere).
    if (start == goal)
        return startWeight_ < kWeightCeiling && Finish(0, route);
    while (!queue_.IsEmpty()) {
        const int32_t order = queue_.Pop();
        CWayPoint* node = reached_[static_cast<size_t>(order)];
        node->search_.closed = true;
        const float g = node->search_.g;
        const float x = node->x;
        const float y = node->y;
        // The neighbours still to be reached are picked out first without a branch per test
        // (whether a neighbour was reached already cannot be foreseen), then reached in
        // neighbour-list order.
        const std::vector<CWayPoint*>& neighbours = node->neighbours_;
        const size_t count = neighbours.size();
        if (fresh_.size() < count)
            fresh_.resize(count);
        CWayPoint** fresh = fresh_.data();
        size_t found = 0;
        for (size_t i = 0; i < count; ++i) {
            CWayPoint* neighbour = neighbours[i];
            fresh[found] = neighbour;
            found += static_cast<size_t>((neighbour->search_.stamp != stamp_) & !neighbour->disabled &
                                         (allowBlocked | !neighbour->blocked));
        }
        for (size_t i = 0; i < found; ++i) {
            CWayPoint* neighbour = fresh[i];
            const float lx = x - neighbour->x;
            const float ly = y - neighbour->y;
            const float cost = g + lx * lx + ly * ly;
            Reach(neighbour, order, cost, cost);
            // A node's cost and parent are fixed when it is first reached, so the route is
            // settled now: the goal's entry would be taken in its turn (the queue only ever
            // shrinks towards it) unless it weighs too much to be taken at all.
            if (neighbour == goal)
                return cost < kWeightCeiling && Finish(reached_.size() - 1, route);
        }
    }
    // Nothing left that may be expanded: every reachable node was tried, or what remains weighs
    // more than the ceiling.
    return false;
}

bool CPathFinder::Finish(size_t goalOrder, std::vector<CWayPoint*>& route) {
    // Parents were always reached earlier, so the walk back ends at the start.
    for (int32_t i = static_cast<int32_t>(goalOrder); i >= 0;
         i = reached_[static_cast<size_t>(i)]->search_.parentOrder)
        route.push_back(reached_[static_cast<size_t>(i)]);
    std::reverse(route.begin(), route.end());
    return true;
}

void CPathFinder::Reset() {
    reached_.clear();
    queue_.Clear();
    stamp_ = ++sLastStamp;
}

bool CPathFinder::Knows(const CWayPoint* node) const {
    return node && stamp_ != 0 && node->search_.stamp == stamp_;
}

bool CPathFinder::FindEntry(const CWayPoint* node, PathSearchEntry& out) const {
    if (!Knows(node))
        return false;
    const CWayPoint::SearchNote& note = node->search_;
    out.node = const_cast<CWayPoint*>(node);
    out.g = note.g;
    out.f = note.parentOrder < 0 ? startWeight_ : note.g;
    out.parent = note.parentOrder < 0 ? nullptr : reached_[static_cast<size_t>(note.parentOrder)];
    return true;
}

bool CPathFinder::IsOpen(const CWayPoint* node) const {
    return Knows(node) && !node->search_.closed;
}

bool CPathFinder::IsClosed(const CWayPoint* node) const {
    return Knows(node) && node->search_.closed;
}
