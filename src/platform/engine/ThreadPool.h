#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::engine {

// A fixed set of worker threads running queued jobs in order of submission. A job's
// exception is logged, not rethrown: workers outlive the jobs they run.
class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();  // finishes the queued jobs, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> job);
    int threadCount() const { return static_cast<int>(workers_.size()); }

private:
    void WorkerLoop();
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform::engine
