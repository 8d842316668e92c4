#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundles/PackageManifest.h"

namespace platform::bundles {

class BundleFetchLoop;
class ResourcePackage;
struct FetchJob;

// Downloads the bundles of a package that are neither built in nor cached: by package tags, or
// by asset names with the bundles they depend on. What is to fetch (count and bytes) is fixed
// when it is made. Each file goes into "<file>.part", resumed by range after an interruption,
// and enters the sandbox cache only through its size and SHA-256 check; a mismatch is a failed
// attempt. Each attempt asks the main host, then the fallback. Hooks and completion run on the
// main thread, in the frame tick.
class ResourceDownloaderOperation : public std::enable_shared_from_this<ResourceDownloaderOperation> {
public:
    enum class EStatus { None, Downloading, Paused, Succeed, Failed };
    using ErrorHook = std::function<void(const std::string& fileName, const std::string& error)>;
    using StartHook = std::function<void(const std::string& fileName, int64_t sizeBytes)>;
    using ProgressHook = std::function<void(int totalCount, int doneCount, int64_t totalBytes, int64_t doneBytes)>;
    using CompletedHook = std::function<void(bool succeeded)>;
    static constexpr double DefaultTimeoutSeconds = 60.0;

    static std::shared_ptr<ResourceDownloaderOperation> CreateByTags(std::shared_ptr<ResourcePackage> package,
                                                                     const std::vector<std::string>& tags,
                                                                     int downloadingMaxNumber, int failedTryAgain);
    static std::shared_ptr<ResourceDownloaderOperation> CreateByAssets(std::shared_ptr<ResourcePackage> package,
                                                                       const std::vector<std::string>& assetNames,
                                                                       int downloadingMaxNumber, int failedTryAgain);

    ResourceDownloaderOperation(std::shared_ptr<ResourcePackage> package, std::vector<BundleInfo> files,
                                int downloadingMaxNumber, int failedTryAgain);
    ~ResourceDownloaderOperation();
    ResourceDownloaderOperation(const ResourceDownloaderOperation&) = delete;
    ResourceDownloaderOperation& operator=(const ResourceDownloaderOperation&) = delete;

    int TotalDownloadCount() const { return totalCount_; }
    int64_t TotalDownloadBytes() const { return totalBytes_; }
    int CurrentDownloadCount() const { return doneCount_; }
    int64_t CurrentDownloadBytes() const { return reportedBytes_; }
    const std::vector<BundleInfo>& files() const { return files_; }

    void SetErrorHook(ErrorHook hook) { onError_ = std::move(hook); }
    void SetStartHook(StartHook hook) { onStart_ = std::move(hook); }
    void SetProgressHook(ProgressHook hook) { onProgress_ = std::move(hook); }
    void SetCompletedHook(CompletedHook hook) { onCompleted_ = std::move(hook); }
    // No progress on a file for this long (engine real time) fails that attempt.
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds > 0 ? seconds : DefaultTimeoutSeconds; }

    // Needs a current engine. A second call does nothing; nothing to fetch succeeds at once.
    void BeginDownload();
    // Pausing stops the running transfers and keeps their .part files; resuming continues them.
    void PauseDownload();
    void ResumeDownload();
    void CancelDownload();

    EStatus Status() const { return status_; }
    bool isDone() const { return status_ == EStatus::Succeed || status_ == EStatus::Failed; }
    bool Succeeded() const { return status_ == EStatus::Succeed; }
    const std::string& Error() const { return error_; }

private:
    struct FileState {
        size_t index = 0;        // into files_
        int attempts = 0;        // host attempts made
        bool announced = false;  // the start hook has run for it
        bool started = false;    // its transfer began
        int64_t order = 0;       // queue position: retries go before the rest
        std::shared_ptr<FetchJob> job;
        int64_t lastReceived = -1;
        double lastProgressAt = 0;
    };

    void Tick();
    void SubmitWaiting();
    // The job of a file's next attempt, or nothing when it cannot begin (then failedAtOnce_).
    std::shared_ptr<FetchJob> PrepareAttempt(FileState state);
    void Submit(FileState state, bool first);
    void ProcessEvents();
    void CheckTimeouts();
    void AbortRunning(bool keepQueued);
    void AttemptFailed(FileState state, const std::string& error);
    void Complete(bool succeeded, std::string error);
    void ReportProgress();
    std::string UrlFor(const FileState& state) const;
    int AttemptsPerTry() const;
    void StopTicker();

    std::shared_ptr<ResourcePackage> package_;
    std::vector<BundleInfo> files_;
    int maxConcurrent_;
    int failedTryAgain_;
    int totalCount_ = 0;
    int64_t totalBytes_ = 0;
    int doneCount_ = 0;
    int64_t doneBytes_ = 0;       // bytes of the files already cached in this run
    int64_t reportedBytes_ = -1;  // last progress reported
    double timeoutSeconds_ = DefaultTimeoutSeconds;
    EStatus status_ = EStatus::None;
    std::string error_;
    std::deque<FileState> waiting_;                                // not handed to the fetch loop (paused)
    std::map<const FetchJob*, FileState> submitted_;               // queued or running in the fetch loop
    std::vector<std::pair<FileState, std::string>> failedAtOnce_;  // attempts that could not begin
    int64_t retryOrder_ = 0;
    int attemptsPerTry_ = 1;  // the main host, then the fallback when it is another
    std::unique_ptr<BundleFetchLoop> loop_;
    ErrorHook onError_;
    StartHook onStart_;
    ProgressHook onProgress_;
    CompletedHook onCompleted_;
    int tickerId_ = 0;
    void* tickerEngine_ = nullptr;
};

}  // namespace platform::bundles
