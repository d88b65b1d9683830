#pragma once
// The length of a route through way points: the sum of the distances between consecutive
// nodes in list order; 0 for fewer than two. Any list of node pointers whose nodes have float
// x and y will do (the level's way points).
#include <cmath>
#include <cstddef>

template <class NodeList> float GetNodePathLength(const NodeList& nodes) {
    float length = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const float dx = nodes[i]->x - nodes[i - 1]->x;
        const float dy = nodes[i]->y - nodes[i - 1]->y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}
