/*
 * Runs posted tasks one at a time, in order, on one background thread. Loop takes a task under the
 * lock but runs it outside, so Post does not wait for a long task. The destructor blocks until the
 * running task returns.
 */
#include "net/connection/SocketIoThread.h"

namespace KDV::Network {

SocketIoThread::SocketIoThread() : thread_([this] { Loop(); }) {}

SocketIoThread::~SocketIoThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the loop cannot miss the wake-up between testing its condition
        // and falling asleep.
        stopping_ = true;
    }
    ready_.notify_all();
    thread_.join();
}

void SocketIoThread::Post(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
}

void SocketIoThread::Loop() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        try {
            task(stopping_);
        } catch (...) {
            // A completion reports its own failures; the thread serves the next one.
        }
    }
}

}  // namespace KDV::Network
