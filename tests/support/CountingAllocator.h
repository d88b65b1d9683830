#pragma once
// Replaces operator new and delete for the whole program so that a test or a benchmark can
// see how much memory the code under test held at once. Include it in exactly one file of a
// program: it defines the replacement functions, which must exist once.
//
// Only allocations through operator new are seen (C libraries calling malloc are not).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {

class CountingAllocator {
public:
    static size_t live() { return live_.load(); }
    static size_t peak() { return peak_.load(); }
    // Blocks handed out so far (every operator new).
    static size_t allocations() { return allocations_.load(); }
    // Starts a new peak from what is held now.
    static void resetPeak() { peak_.store(live_.load()); }

    // Keeps freed blocks of 1 MiB or more for reuse, as the C library does with small ones,
    // so that repeated runs of a benchmark measure the code rather than the kernel handing
    // out fresh pages for every large block. The counts are the same either way.
    static void recycleLargeBlocks() { recycle_ = true; }

    static void* allocate(size_t size) {
        Header* header = recycle_ && size >= kLarge ? takeRecycled(size) : nullptr;
        if (!header) {
            header = static_cast<Header*>(std::malloc(size + sizeof(Header)));
            if (!header)
                return nullptr;
            header->capacity = size;
        }
        header->size = size;
        allocations_.fetch_add(1);
        const size_t now = live_.fetch_add(size) + size;
        size_t seen = peak_.load();
        while (now > seen && !peak_.compare_exchange_weak(seen, now)) {
        }
        return header + 1;
    }
    static void release(void* pointer) {
        if (!pointer)
            return;
        Header* header = static_cast<Header*>(pointer) - 1;
        live_.fetch_sub(header->size);
        if (recycle_ && header->capacity >= kLarge && keepRecycled(header))
            return;
#if defined(__GNUC__) && !defined(__clang__)
            // The block did come from malloc: operator new below hands out its inside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
        std::free(header);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

private:
    // In front of every block: what was asked for, and what the block can hold.
    struct alignas(std::max_align_t) Header {
        size_t size;
        size_t capacity;
    };
    static constexpr size_t kLarge = size_t{1} << 20;
    static constexpr size_t kKept = 16;

    // Benchmarks run on one thread; the kept blocks are not shared between threads.
    static Header* takeRecycled(size_t size) {
        Header* best = nullptr;
        for (Header*& slot : kept_)
            if (slot && slot->capacity >= size && (!best || slot->capacity < best->capacity))
                best = slot;
        for (Header*& slot : kept_)
            if (slot == best)
                slot = nullptr;
        return best;
    }
    // When every place is taken, the smallest block makes room for a larger one.
    static bool keepRecycled(Header* header) {
        Header** smallest = &kept_[0];
        for (Header*& slot : kept_) {
            if (!slot) {
                slot = header;
                return true;
            }
            if (slot->capacity < (*smallest)->capacity)
                smallest = &slot;
        }
        if ((*smallest)->capacity >= header->capacity)
            return false;
        std::free(*smallest);
        *smallest = header;
        return true;
    }

    static inline std::atomic<size_t> live_{0};
    static inline std::atomic<size_t> peak_{0};
    static inline std::atomic<size_t> allocations_{0};
    static inline bool recycle_ = false;
    static inline Header* kept_[kKept] = {};
};

// The most the program held at once while it lived, above what it held before.
class PeakAllocation {
public:
    PeakAllocation() : before_(CountingAllocator::live()) { CountingAllocator::resetPeak(); }
    size_t bytes() const { return CountingAllocator::peak() - before_; }

private:
    size_t before_;
};

} // namespace testsupport

void* operator new(size_t size) {
    if (void* p = testsupport::CountingAllocator::allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = testsupport::CountingAllocator::allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return testsupport::CountingAllocator::allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return testsupport::CountingAllocator::allocate(size);
}
void operator delete(void* pointer) noexcept {
    testsupport::CountingAllocator::release(pointer);
}
void operator delete[](void* pointer) noexcept {
    testsupport::CountingAllocator::release(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    testsupport::CountingAllocator::release(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    testsupport::CountingAllocator::release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    testsupport::CountingAllocator::release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    testsupport::CountingAllocator::release(pointer);
}
