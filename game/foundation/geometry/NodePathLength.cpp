/*
 * Adds up the distances between consecutive points; one point or none gives 0.
 */
#include "game/foundation/geometry/NodePathLength.h"

#include <cstddef>

float GetNodePathLength(const std::vector<CVector2>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).Length();
    return length;
}
