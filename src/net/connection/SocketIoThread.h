#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace KDV::Network {

// The socket layer's I/O thread: runs connect completions one after another. A task gets
// the thread's stop flag so a pending wait can end when the owner goes away.
class SocketIoThread {
public:
    using Task = std::function<void(const std::atomic<bool>& stopping)>;
    SocketIoThread();
    ~SocketIoThread();  // sets the stop flag, lets the running task end, drops the rest
    SocketIoThread(const SocketIoThread&) = delete;
    SocketIoThread& operator=(const SocketIoThread&) = delete;

    void Post(Task task);

private:
    void Loop();
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace KDV::Network
