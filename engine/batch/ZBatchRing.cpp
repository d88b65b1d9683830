/*
 * Works out buffer sizes and positions from integers alone; the caller keeps the ring position and
 * passes it back in.
 */
#include "engine/batch/ZBatchRing.h"

#include "engine/batch/ZBatch.h"

namespace ZBatchRing {

int capacityFor(int vertices, int kind) {
    if (kind < ZBatch::kDynamicTransformed || kind > ZBatch::kStatic3D || vertices < 0)
        return -1;
    if (vertices == 0)
        return 0;
    // The upper limit also keeps the rounding below from overflowing.
    if (vertices > (1 << 24))
        return -1;
    // 7 vertices become 9; 3 stay 3, which only the static kind accepts.
    int rounded = (vertices + 2) / 3 * 3;
    if (kind != ZBatch::kStatic3D && rounded < 6)
        return -1;
    return rounded;
}

bool needsRestart(int ringStart, int collected, int n, int capacity) {
    return ringStart + collected + n > capacity;
}

unsigned lockFlags(int ringStart) {
    return ringStart == 0 ? kLockDiscard : kLockNoOverwrite;
}

int advance(int ringStart, int collected, int capacity) {
    // A batch that ends exactly at capacity wraps to 0, so the next lock discards.
    return capacity > 0 ? (ringStart + collected) % capacity : 0;
}

int staticPosition(int index, int capacity) {
    if (index < 0 || index >= capacity)
        return -1;
    // Indices 3, 4, 5 map to 5, 4, 3.
    int position = 3 * (index / 3) + 2 - index % 3;
    return position < capacity ? position : -1;
}

bool staticRange(int first, int count, int capacity, int& outFirst, int& outTriangles) {
    if (first < 0)
        first = 0;
    if (first >= capacity)
        return false;
    if (count > capacity - first)
        count = capacity - first;
    if (count < 1)
        return false;
    outFirst = first;
    outTriangles = count / 3;
    return outTriangles > 0;
}

} // namespace ZBatchRing
