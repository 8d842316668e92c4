#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::bundles {

// One file transfer into "<file>.part". The main thread reads `received`, `started` and
// `finished`; the fetch thread writes them. Result fields are valid once `finished` is true.
struct FetchJob {
    std::string url;
    std::filesystem::path partPath;
    int64_t expectedSize = 0;

    std::atomic<int64_t> received{0};  // bytes now in the .part file
    std::atomic<bool> abort{false};
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    bool ok = false;
    long httpCode = 0;
    std::string error;
    std::string sha256;  // of the whole .part file, taken as its bytes arrived (when ok)
};

// The download thread of one downloader: a curl multi loop running up to `maxConcurrent` jobs
// side by side, in the order given. A slot is refilled on this thread the moment its transfer
// ends; connections to a host are kept for the next transfer where the host allows. A job
// that was interrupted resumes from its .part file with a range request; what the .part
// already holds is hashed here once.
class BundleFetchLoop {
public:
    explicit BundleFetchLoop(int maxConcurrent);
    ~BundleFetchLoop();  // aborts what is running and joins
    BundleFetchLoop(const BundleFetchLoop&) = delete;
    BundleFetchLoop& operator=(const BundleFetchLoop&) = delete;

    // Queued behind the jobs waiting; `first` queues it before them (a retry).
    void Start(std::shared_ptr<FetchJob> job, bool first = false);
    // Queued behind the jobs waiting, in their order.
    void Start(std::vector<std::shared_ptr<FetchJob>> jobs);

    // A job that started its transfer or finished (aborted ones included), in that order.
    struct Event {
        std::shared_ptr<FetchJob> job;
        bool finished = false;
    };
    // The events since the last call.
    std::vector<Event> TakeEvents();

    struct Transfer;

private:
    void Run();
    void Refill(void* multi, std::vector<std::unique_ptr<Transfer>>& active);
    void Post(const std::shared_ptr<FetchJob>& job, bool finished);
    void Finish(const std::shared_ptr<FetchJob>& job, bool ok, long code, std::string error);

    const size_t maxConcurrent_;
    std::mutex mutex_;
    std::deque<std::shared_ptr<FetchJob>> queue_;  // under mutex_
    std::vector<Event> events_;                    // under mutex_
    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;
    std::thread thread_;
};

}  // namespace platform::bundles
