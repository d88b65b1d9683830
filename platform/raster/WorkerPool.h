#pragma once
// A small pool of threads that helps with one job at a time. The job is written so that
// any number of threads can run it together, each taking pieces of work until none are
// left (see Rasterizer). The calling thread always runs it too, so the job finishes even
// when no worker gets processor time; a worker that comes late simply finds nothing left.
// Between jobs the workers spin for a short while before they sleep, since the draws of a
// frame follow each other closely.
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
    // Runs job on this thread and on every worker that joins in time; returns when this
    // thread's run has ended and no worker is inside the job any more. The result tells
    // whether the caller then waited longer for late workers than it worked itself (a sign
    // that the workers get no processor time, as on a busy machine).
    bool run(const std::function<void()>& job);

private:
    void loop();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<const std::function<void()>*> job_{nullptr};
    std::atomic<unsigned long> generation_{0};
    std::atomic<bool> closed_{true};
    std::atomic<int> active_{0};
    std::atomic<bool> stop_{false};
};

} // namespace Platform::Raster
