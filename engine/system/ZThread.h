#pragma once
#include <atomic>
#include <memory>

namespace Platform {
class Thread;
}

// A thread that runs one callback with a user pointer and an int parameter.
class ZThread {
public:
    using Callback = void (*)(void* user, int parameter);

    ZThread();
    ~ZThread(); // waits for a thread that is still running
    ZThread(const ZThread&) = delete;
    ZThread& operator=(const ZThread&) = delete;

    // Clears done and starts the thread; on failure there is no handle.
    ZThread* start(Callback callback, void* user, int parameter);
    // -1 lowest, 0 normal, 1 highest; other values change nothing.
    void setPriority(int priority);
    // Waits without time-out for the thread to end (nothing when there is no handle).
    void wait();

    bool hasHandle() const;
    bool done() const { return done_.load(); }
    int platformPriority() const;

private:
    static void entry(ZThread* self);

    std::unique_ptr<Platform::Thread> handle_;
    Callback callback_ = nullptr;
    void* user_ = nullptr;
    int parameter_ = 0;
    std::atomic<bool> done_{false};
};
