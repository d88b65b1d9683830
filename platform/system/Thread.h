#pragma once
// A joinable thread with a platform-style priority. Linux gives ordinary users no way to
// raise a thread's priority, so the priority is applied best effort and always recorded,
// which is what tests check.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

// Priority values as the desktop platform numbers them.
enum ThreadPriority : int {
    kThreadPriorityLowest = -2,
    kThreadPriorityBelowNormal = -1,
    kThreadPriorityNormal = 0,
    kThreadPriorityAboveNormal = 1,
    kThreadPriorityHighest = 2,
};

class Thread {
public:
    Thread();
    ~Thread(); // joins a thread that is still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body on a new thread; false when the thread could not be created.
    bool start(std::function<void()> body);
    bool started() const { return started_; }
    void join();
    bool setPriority(int priority);
    int priority() const { return priority_.load(); }

    // Test seam: make the next start() calls fail.
    static void failNextStarts(int count);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool started_ = false;
    std::atomic<int> priority_{kThreadPriorityNormal};
};

// Processor affinity of the calling thread. Recorded, not applied: on Linux new threads
// inherit the mask, which would pin the mixer and the rasteriser workers to one core, and
// the monotonic clock needs no pinning to stay consistent across cores.
uint64_t setCurrentThreadAffinity(uint64_t mask); // returns the previous mask
uint64_t currentThreadAffinity();

} // namespace Platform
