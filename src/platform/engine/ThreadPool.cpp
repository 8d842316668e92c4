/*
 * Runs submitted jobs on worker threads that share one queue, guarded by a mutex and announced
 * through a condition variable. Submit appends and wakes one worker; WorkerLoop takes from the
 * front and runs the job with the mutex released.
 */
#include "platform/engine/ThreadPool.h"

#include <exception>

#include "platform/engine/EngineLog.h"

namespace platform::engine {

ThreadPool::ThreadPool(int threads) {
    // A count of zero or below still gives one worker, since otherwise queued jobs would never
    // run.
    if (threads < 1) threads = 1;
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& w : workers_) w.join();
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // The wait ends with an empty queue only when stopping, so jobs still queued at
            // shutdown run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (const std::exception& e) {
            // A job's failure must not end its worker; it is written down, not swallowed.
            EngineLog::Exception(std::string("worker job failed: ") + e.what());
        } catch (...) {
            EngineLog::Exception("worker job failed: unknown exception");
        }
    }
}

}  // namespace platform::engine
