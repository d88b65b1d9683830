#include "platform/raster/WorkerPool.h"

#include <chrono>
#include <emmintrin.h>
#include <system_error>

namespace Platform::Raster {

namespace {
constexpr int kSpins = 4000;
}

WorkerPool::WorkerPool(int threads) {
    // A thread the system refuses only means fewer helpers; the caller always draws too.
    for (int i = 1; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { loop(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    for (auto& t : workers_)
        t.join();
}

bool WorkerPool::run(const std::function<void()>& job) {
    if (workers_.empty()) {
        job();
        return false;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    job_.store(&job);
    closed_.store(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        generation_.fetch_add(1);
    }
    wake_.notify_all();
    job();
    Clock::time_point worked = Clock::now();
    // No worker may enter the job from now on; wait for those inside to leave it.
    closed_.store(true);
    for (int spins = 0; active_.load() != 0; ++spins) {
        if (spins < kSpins)
            _mm_pause();
        else
            std::this_thread::yield();
    }
    return Clock::now() - worked > worked - start;
}

void WorkerPool::loop() {
    unsigned long seen = 0;
    for (;;) {
        for (int i = 0; i < kSpins && generation_.load() == seen && !stop_.load(); ++i)
            _mm_pause();
        if (generation_.load() == seen && !stop_.load()) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_.load() || generation_.load() != seen; });
        }
        if (stop_.load())
            return;
        seen = generation_.load();
        // Announce first, then check: either the caller sees this worker active, or this
        // worker sees the job closed.
        active_.fetch_add(1);
        if (!closed_.load())
            (*job_.load())();
        active_.fetch_sub(1);
    }
}

} // namespace Platform::Raster
