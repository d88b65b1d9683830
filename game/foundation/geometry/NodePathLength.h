#pragma once
// The length of a route through way points: the sum of the distances between consecutive
// points in list order; 0 for fewer than two points.
#include <vector>

#include "game/foundation/geometry/CVector2.h"

float GetNodePathLength(const std::vector<CVector2>& points);

// The same over any list of node pointers whose nodes have float x and y (the way points).
template <class NodeList> float GetNodePathLength(const NodeList& nodes) {
    std::vector<CVector2> points;
    for (const auto* node : nodes)
        points.emplace_back(node->x, node->y);
    return GetNodePathLength(points);
}
