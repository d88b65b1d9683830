#pragma once
// A small pool of threads that help with one job while it is open. The job is written so
// that any number of threads can run it together, each taking what work it finds and
// returning when it finds none (see DrawQueue). While the job is open, a poke (new work)
// makes every worker run it again; between pokes the workers spin for a short while, then
// sleep. The thread that opened the job does its own share outside the pool, so the work
// gets done even when no worker gets processor time.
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

    // Threads in all, the caller included.
    int size() const { return static_cast<int>(workers_.size()) + 1; }

    // From now on, workers run job(worker) after each poke; workers are numbered from 1.
    void open(std::function<void(int)> job);
    // Tells the workers there is new work.
    void poke();
    // No worker starts the job any more; returns once none is inside it.
    void close();
    bool isOpen() const { return open_.load(); }

private:
    void loop(int index);

    std::vector<std::thread> workers_;
    std::function<void(int)> job_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<unsigned long> pokes_{0};
    std::atomic<int> sleepers_{0};
    std::atomic<bool> open_{false};
    std::atomic<int> active_{0};
    std::atomic<bool> stop_{false};
};

} // namespace Platform::Raster
