#pragma once
// One node reached by a path search: its cost from the start (the sum of the squared lengths
// of the links walked), the value the search orders by, and the node it was reached from.
class CWayPoint;

struct PathSearchEntry {
    CWayPoint* node = nullptr;
    float g = -1.0f;
    float f = -1.0f;
    CWayPoint* parent = nullptr; // null for the start
};
