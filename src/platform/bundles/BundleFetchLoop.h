#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::bundles {

// One file transfer into "<file>.part". The main thread reads `received` and `finished`;
// the fetch thread writes them. Result fields are valid once `finished` is true.
struct FetchJob {
    std::string url;
    std::filesystem::path partPath;
    int64_t expectedSize = 0;

    std::atomic<int64_t> received{0};  // bytes now in the .part file
    std::atomic<bool> abort{false};
    std::atomic<bool> finished{false};
    bool ok = false;
    long httpCode = 0;
    std::string error;
};

// The download thread of one downloader: a curl multi loop running up to its jobs side by
// side. A job that was interrupted resumes from its .part file with a range request.
class BundleFetchLoop {
public:
    BundleFetchLoop();
    ~BundleFetchLoop();  // aborts what is running and joins
    BundleFetchLoop(const BundleFetchLoop&) = delete;
    BundleFetchLoop& operator=(const BundleFetchLoop&) = delete;

    void Start(std::shared_ptr<FetchJob> job);

    struct Transfer;

private:
    void Run();
    std::mutex mutex_;
    std::vector<std::shared_ptr<FetchJob>> incoming_;
    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;
    std::thread thread_;
};

}  // namespace platform::bundles
