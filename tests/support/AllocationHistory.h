#pragma once
// Other allocation histories in the same process, for tests that a replay does not depend on
// where the heap puts things: a run that recorded drew frames and played sounds, its playback
// did neither, so the two allocated otherwise before the same objects were made.
//
// A history, made while it lives, takes blocks of the objects' size and holds them, so that
// nothing of that size freed earlier is handed out, then takes more, each with a small block
// held after it so that none merges with the next, and gives them back at once, the highest
// address first or last. An allocator that hands out the block given back last first (as
// glibc does with small blocks) then places the objects made next at falling or at rising
// addresses; others place them elsewhere at least. Whether two objects lie in the order they
// were made in is then up to the history; a test counts the orders it saw.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace testsupport {

class AllocationHistory {
public:
    // The n-th history of a family for objects of the size.
    AllocationHistory(size_t size, int n) {
        constexpr int kDrained = 8;
        for (int i = 0; i < kDrained; ++i)
            held_.push_back(::operator new(size));
        std::vector<void*> given;
        for (int i = 0; i < 2 + n / 4 % 6; ++i) {
            given.push_back(::operator new(size));
            held_.push_back(::operator new(16));
        }
        const bool highestLast = n % 2 == 0;
        std::sort(given.begin(), given.end(), [highestLast](const void* a, const void* b) {
            const bool below = reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
            return highestLast ? below : !below;
        });
        for (void* block : given)
            ::operator delete(block);
    }
    ~AllocationHistory() {
        for (void* block : held_)
            ::operator delete(block);
    }
    AllocationHistory(const AllocationHistory&) = delete;
    AllocationHistory& operator=(const AllocationHistory&) = delete;

    // Whether the n-th history keeps what the run before made until the new objects are made
    // (otherwise that goes first, and its memory is handed out again too).
    static bool KeepsThePrevious(int n) { return n % 4 >= 2; }

private:
    std::vector<void*> held_;
};

// The first object lies at a lower address than the second.
inline bool LiesBelow(const void* first, const void* second) {
    return reinterpret_cast<uintptr_t>(first) < reinterpret_cast<uintptr_t>(second);
}

// The address sanitizer holds freed memory back instead of handing it out again, so there
// every history places new objects in the order they are made.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFreedMemoryIsReused = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kFreedMemoryIsReused = false;
#else
inline constexpr bool kFreedMemoryIsReused = true;
#endif
#else
inline constexpr bool kFreedMemoryIsReused = true;
#endif

// Runs of a test over histories: at least the fewest; where freed memory comes back, more, up
// to the most, until each pair of objects it watches has lain both ways round.
inline constexpr int kFewestHistories = 12;
inline constexpr int kMostHistories = 64;

// Whether such a test runs the n-th history, given whether every pair it watches has been seen
// both ways round so far.
inline bool WantsHistory(int n, bool everyPairSeenBothWays) {
    if (n < kFewestHistories)
        return true;
    return kFreedMemoryIsReused && n < kMostHistories && !everyPairSeenBothWays;
}

} // namespace testsupport
