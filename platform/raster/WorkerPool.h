#pragma once
// A small pool of threads that runs one job split into N parts and waits for all of them.
// The calling thread runs part 0 itself. Between jobs the workers spin for a short while
// before they sleep, since draws of one frame follow each other closely.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Raster {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return static_cast<int>(workers_.size()) + 1; }
    // Runs job(part) for every part in 0..size()-1 and returns when all are done.
    void run(const std::function<void(int part)>& job);

private:
    void loop(int part);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::atomic<const std::function<void(int)>*> job_{nullptr};
    std::atomic<unsigned long> generation_{0};
    std::atomic<int> pending_{0};
    std::atomic<bool> stop_{false};
};

} // namespace Platform::Raster
