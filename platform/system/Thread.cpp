/*
 * Wraps a std::thread that can be started successfully once and is joined at the latest by the
 * destructor. Priority and affinity are only stored and read back.
 */
#include "platform/system/Thread.h"

#include <atomic>
#include <thread>

namespace Platform {
namespace {
std::atomic<int> gFailStarts{0};
thread_local uint64_t tAffinity = ~0ull;
} // namespace

struct Thread::Impl {
    std::thread thread;
};

Thread::Thread() = default;
Thread::~Thread() {
    join();
}

bool Thread::start(std::function<void()> body) {
    if (started_)
        return false;
    int pending = gFailStarts.load();
    // A failed exchange reloads pending, so concurrent starts each use up a separate planned
    // failure and the count never drops below zero.
    while (pending > 0) {
        if (gFailStarts.compare_exchange_weak(pending, pending - 1))
            return false;
    }
    // std::thread throws when no thread can be created. started_ is still false then, so start may
    // be tried again.
    try {
        auto impl = std::make_unique<Impl>();
        impl->thread = std::thread(std::move(body));
        impl_ = std::move(impl);
    } catch (...) {
        return false;
    }
    started_ = true;
    return true;
}

void Thread::join() {
    if (impl_ && impl_->thread.joinable()) {
        // A thread cannot join itself, which would happen if the body destroyed its own Thread
        // object, so it is detached instead.
        if (impl_->thread.get_id() == std::this_thread::get_id())
            impl_->thread.detach();
        else
            impl_->thread.join();
    }
}

bool Thread::setPriority(int priority) {
    if (!impl_)
        return false;
    // Recorded only: raising a thread's priority needs privileges a desktop user rarely
    // has on Linux, and the engine's threads work the same at normal priority.
    priority_.store(priority);
    return true;
}

void Thread::failNextStarts(int count) {
    gFailStarts.store(count);
}

uint64_t setCurrentThreadAffinity(uint64_t mask) {
    uint64_t previous = tAffinity;
    tAffinity = mask;
    return previous;
}

uint64_t currentThreadAffinity() {
    return tAffinity;
}

} // namespace Platform
