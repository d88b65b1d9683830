#pragma once
// The path search written the plain way, as a yardstick for the path finder: open and closed
// lists searched linearly, the lightest open entry below the ceiling taken first (of equal
// weights the one appended to the open list earlier), costs fixed when a node is first
// reached, and the search expanded until the goal's own turn. A search left with no entry it
// may take finds no route.
#include <vector>

#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"

namespace routetest {

inline bool ReferenceFindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                              bool allowBlocked) {
    if (!start || !goal || (!allowBlocked && (start->blocked || goal->blocked)))
        return false;
    route.clear();
    std::vector<PathSearchEntry> open;
    std::vector<PathSearchEntry> closed;
    auto listed = [](const std::vector<PathSearchEntry>& list,
                     const CWayPoint* node) -> const PathSearchEntry* {
        for (const PathSearchEntry& entry : list)
            if (entry.node == node)
                return &entry;
        return nullptr;
    };
    PathSearchEntry first;
    first.node = start;
    first.g = 0.0f;
    const float dx = goal->x - start->x;
    const float dy = goal->y - start->y;
    first.f = dx * dx + dy * dy;
    open.push_back(first);
    while (!open.empty()) {
        // A running minimum taken only when strictly lighter: of equal weights the first in
        // the open list, which keeps the order entries were appended in.
        int best = -1;
        float lightest = CPathFinder::kWeightCeiling;
        for (int i = 0; i < static_cast<int>(open.size()); ++i) {
            const PathSearchEntry& entry = open[static_cast<size_t>(i)];
            if (entry.f < lightest) {
                best = i;
                lightest = entry.f;
            }
        }
        if (best < 0)
            return false;
        const PathSearchEntry current = open[static_cast<size_t>(best)];
        if (current.node == goal) {
            for (const PathSearchEntry* entry = &current; entry;) {
                route.insert(route.begin(), entry->node);
                if (!entry->parent)
                    break;
                const PathSearchEntry* parent = listed(closed, entry->parent);
                entry = parent ? parent : listed(open, entry->parent);
                if (!entry)
                    return false;
            }
            return true;
        }
        for (CWayPoint* neighbour : current.node->GetNeighbours()) {
            if ((neighbour->blocked && !allowBlocked) || neighbour->disabled || listed(open, neighbour) ||
                listed(closed, neighbour))
                continue;
            PathSearchEntry entry;
            entry.node = neighbour;
            entry.parent = current.node;
            const float lx = current.node->x - neighbour->x;
            const float ly = current.node->y - neighbour->y;
            entry.g = current.g + lx * lx + ly * ly;
            entry.f = entry.g;
            open.push_back(entry);
        }
        open.erase(open.begin() + best);
        closed.push_back(current);
    }
    return false;
}

} // namespace routetest
