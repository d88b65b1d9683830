#include "game/world/route/CWeightQueue.h"

#include <cstring>

void CWeightQueue::Push(float weight, int32_t index) {
    // The bits of a float that is not negative order as the numbers do, and so do those of an
    // index that is not negative.
    uint32_t bits = 0;
    std::memcpy(&bits, &weight, sizeof bits);
    const Key key = (static_cast<Key>(bits) << 32) | static_cast<uint32_t>(index);
    keys_.push_back(key);
    Rise(keys_.size() - 1, key);
}

void CWeightQueue::Rise(size_t hole, Key key) {
    // A new entry is usually heavier than most waiting ones: it rises little, if at all.
    Key* keys = keys_.data();
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(key < keys[parent]))
            break;
        keys[hole] = keys[parent];
        hole = parent;
    }
    keys[hole] = key;
}

int32_t CWeightQueue::Pop() {
    Key* keys = keys_.data();
    const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(keys[0]));
    const Key last = keys_.back();
    keys_.pop_back();
    const size_t size = keys_.size();
    if (size == 0)
        return index;
    // The hole runs down to a leaf along the lighter children, the lighter one picked without a
    // branch (which way the hole goes cannot be foreseen); the last entry then rises from there,
    // usually not at all.
    size_t hole = 0;
    size_t child = 1;
    while (child + 1 < size) {
        child += static_cast<size_t>(keys[child + 1] < keys[child]);
        keys[hole] = keys[child];
        hole = child;
        child = 2 * hole + 1;
    }
    if (child < size) {
        keys[hole] = keys[child];
        hole = child;
    }
    Rise(hole, last);
    return index;
}
