#include "platform/raster/WorkerPool.h"

#include <chrono>
#include <emmintrin.h>
#include <system_error>

namespace Platform::Raster {

namespace {
// How long a worker that found nothing to do keeps looking before it sleeps: about the time
// the drawing thread takes to queue its next draw.
constexpr std::chrono::microseconds kSpin{100};
} // namespace

WorkerPool::WorkerPool(int threads) {
    // A thread the system refuses only means fewer helpers; the caller always draws too.
    for (int i = 1; i < threads; ++i) {
        try {
            workers_.emplace_back([this, i] { loop(i); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    close();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    for (auto& t : workers_)
        t.join();
}

void WorkerPool::open(std::function<void(int)> job) {
    close();
    job_ = std::move(job);
    open_.store(true);
    poke();
}

void WorkerPool::poke() {
    pokes_.fetch_add(1);
    if (sleepers_.load() > 0) {
        { std::lock_guard<std::mutex> lock(mutex_); }
        wake_.notify_all();
    }
}

void WorkerPool::close() {
    // Announce, then wait: a worker either sees the job closed, or is counted as inside it.
    open_.store(false);
    for (int spins = 0; active_.load() != 0; ++spins) {
        if (spins < 4000)
            _mm_pause();
        else
            std::this_thread::yield();
    }
}

void WorkerPool::loop(int index) {
    using Clock = std::chrono::steady_clock;
    unsigned long seen = pokes_.load();
    for (;;) {
        Clock::time_point until = Clock::now() + kSpin;
        for (int i = 1;
             pokes_.load(std::memory_order_relaxed) == seen && !stop_.load(std::memory_order_relaxed); ++i) {
            _mm_pause();
            if (i % 64 == 0 && Clock::now() > until)
                break;
        }
        if (pokes_.load() == seen && !stop_.load()) {
            std::unique_lock<std::mutex> lock(mutex_);
            sleepers_.fetch_add(1);
            wake_.wait(lock, [&] { return stop_.load() || pokes_.load() != seen; });
            sleepers_.fetch_sub(1);
        }
        if (stop_.load())
            return;
        seen = pokes_.load();
        // Announce first, then check: either close() sees this worker active, or this
        // worker sees the job closed.
        active_.fetch_add(1);
        if (open_.load())
            job_(index);
        active_.fetch_sub(1);
    }
}

} // namespace Platform::Raster
