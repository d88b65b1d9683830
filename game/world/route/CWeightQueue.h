#pragma once
// The path search's queue of waiting entries: hands out the lightest entry first, of equal
// weights the one queued first (its lower index). A binary heap of single 64-bit keys (the
// weight's bits, the index), so that every comparison is one integer comparison, made without
// a branch where its outcome cannot be foreseen. Weights must be finite and not negative,
// indexes not negative.
//
// Its storage is kept between searches, so a warmed-up queue allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

class CWeightQueue {
public:
    void Clear() { keys_.clear(); }
    bool IsEmpty() const { return keys_.empty(); }
    void Push(float weight, int32_t index);
    // The index of the lightest entry, which leaves the queue; the queue must not be empty.
    int32_t Pop();

private:
    using Key = uint64_t;

    void Rise(size_t hole, Key key);

    std::vector<Key> keys_;
};
