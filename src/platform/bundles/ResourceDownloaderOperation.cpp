/*
 * Fetches a fixed list of bundle files through a background loop, driven by a ticker on the main
 * thread. A file waits in waiting_, moves to submitted_ when a job is made for it, and leaves once
 * the sandbox admits it or its attempt fails. Failed attempts are submitted again until their
 * allowance is used up, and then the whole operation fails. Hooks can pause or cancel in the
 * middle of a step, so the code checks status_ again after calling them.
 */
#include "platform/bundles/ResourceDownloaderOperation.h"

#include <algorithm>
#include <system_error>

#include "platform/bundles/BundleFetchLoop.h"
#include "platform/bundles/ResourcePackage.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;

namespace platform::bundles {

namespace {

bool HasAnyTag(const BundleInfo& info, const std::vector<std::string>& tags) {
    for (const auto& tag : tags)
        if (info.HasTag(tag)) return true;
    return false;
}

// Neither a verified cached copy nor a built-in one exists.
bool NeedsDownload(const ResourcePackage& package, const BundleInfo& info) {
    std::string error;
    return !package.BundleLocation(info, &error).has_value();
}

double Now() { return engine::Engine::Current().time().realtimeSinceStartup; }

}  // namespace

// A bundle is taken when it has at least one of the tags, so an empty tag list selects nothing.
// Dependencies are not followed here. The infos are copied, so a manifest activated later does not
// change the list.
std::shared_ptr<ResourceDownloaderOperation> ResourceDownloaderOperation::CreateByTags(
    std::shared_ptr<ResourcePackage> package, const std::vector<std::string>& tags, int downloadingMaxNumber,
    int failedTryAgain) {
    std::vector<BundleInfo> files;
    if (package && package->manifest())
        for (const auto& info : package->manifest()->bundles)
            if (HasAnyTag(info, tags) && NeedsDownload(*package, info)) files.push_back(info);
    return std::make_shared<ResourceDownloaderOperation>(std::move(package), std::move(files), downloadingMaxNumber,
                                                         failedTryAgain);
}

std::shared_ptr<ResourceDownloaderOperation> ResourceDownloaderOperation::CreateByAssets(
    std::shared_ptr<ResourcePackage> package, const std::vector<std::string>& assetNames, int downloadingMaxNumber,
    int failedTryAgain) {
    std::vector<BundleInfo> files;
    if (package && package->manifest()) {
        const PackageManifest& manifest = *package->manifest();
        std::vector<std::string> bundleNames;
        // Names the manifest does not know are skipped without an error. Assets sharing a bundle
        // may add its name twice, which DependencyChain reduces to one entry.
        for (const auto& name : assetNames)
            if (const AssetInfo* asset = manifest.FindAsset(name)) bundleNames.push_back(asset->bundleName);
        for (const BundleInfo* info : manifest.DependencyChain(bundleNames))
            if (NeedsDownload(*package, *info)) files.push_back(*info);
    }
    return std::make_shared<ResourceDownloaderOperation>(std::move(package), std::move(files), downloadingMaxNumber,
                                                         failedTryAgain);
}

ResourceDownloaderOperation::ResourceDownloaderOperation(std::shared_ptr<ResourcePackage> package,
                                                         std::vector<BundleInfo> files, int downloadingMaxNumber,
                                                         int failedTryAgain)
    : package_(std::move(package)),
      files_(std::move(files)),
      maxConcurrent_(std::max(1, downloadingMaxNumber)),
      failedTryAgain_(std::max(0, failedTryAgain)) {
    totalCount_ = static_cast<int>(files_.size());
    for (const auto& info : files_) totalBytes_ += info.fileSize;
}

// The ticker goes first so that no further tick is scheduled for this object. The abort flags are
// set before the join, so that running transfers can end early instead of holding it up.
ResourceDownloaderOperation::~ResourceDownloaderOperation() {
    StopTicker();
    for (auto& [job, state] : submitted_) state.job->abort = true;
    loop_.reset();  // joins the download thread; .part files stay for a later resume
}

void ResourceDownloaderOperation::StopTicker() {
    auto* engine = static_cast<engine::Engine*>(tickerEngine_);
    // The stored pointer is only compared, not followed, until it proves to be the current engine,
    // because the engine that took the ticker may be gone by now. Clearing it afterwards makes a
    // second call harmless.
    if (engine && engine::Engine::HasCurrent() && &engine::Engine::Current() == engine) engine->RemoveTicker(tickerId_);
    tickerEngine_ = nullptr;
}

void ResourceDownloaderOperation::BeginDownload() {
    if (status_ != EStatus::None) return;
    // An empty list succeeds even without a package, and completes inside this call, so the hooks
    // must be set beforehand.
    if (totalCount_ == 0 || !package_) {
        if (!package_ && totalCount_ > 0) return Complete(false, "no package");
        return Complete(true, {});
    }
    status_ = EStatus::Downloading;
    for (size_t i = 0; i < files_.size(); ++i) {
        FileState state;
        state.index = i;
        state.order = static_cast<int64_t>(i);
        waiting_.push_back(state);
    }
    // UrlFor divides by this value, so it is settled before the first file is submitted.
    attemptsPerTry_ = AttemptsPerTry();
    std::error_code ec;
    fs::create_directories(package_->sandbox().CacheFolder(), ec);
    loop_ = std::make_unique<BundleFetchLoop>(maxConcurrent_);
    auto& engine = engine::Engine::Current();
    tickerEngine_ = &engine;
    // The engine does not keep the operation alive through this ticker. During a tick the locked
    // pointer does, even if a hook drops the caller's last reference.
    std::weak_ptr<ResourceDownloaderOperation> weak = weak_from_this();
    tickerId_ = engine.AddTicker([weak] {
        if (auto self = weak.lock()) self->Tick();
    });
}

void ResourceDownloaderOperation::PauseDownload() {
    if (status_ != EStatus::Downloading) return;
    // The ticker stays registered while paused; its ticks submit nothing until the status returns
    // to Downloading.
    status_ = EStatus::Paused;
    AbortRunning(true);
}

void ResourceDownloaderOperation::ResumeDownload() {
    if (status_ == EStatus::Paused) status_ = EStatus::Downloading;
}

void ResourceDownloaderOperation::CancelDownload() {
    if (status_ != EStatus::Downloading && status_ != EStatus::Paused) return;
    AbortRunning(false);
    Complete(false, "download canceled");
}

void ResourceDownloaderOperation::AbortRunning(bool keepQueued) {
    // What the loop holds goes back to the front of the queue: the running files first, each
    // group in its order; their attempt is not counted.
    std::vector<FileState> back;
    for (auto& [job, state] : submitted_) {
        state.job->abort = true;
        // The copy leaves out the job and the byte count, since the next attempt gets a new job.
        // It keeps announced, so the start hook does not run twice for a file.
        FileState again;
        again.index = state.index;
        again.attempts = state.attempts;
        again.announced = state.announced;
        again.started = state.started;
        again.order = state.order;
        back.push_back(again);
    }
    submitted_.clear();
    for (auto& [state, error] : failedAtOnce_) back.push_back(std::move(state));
    failedAtOnce_.clear();
    if (!keepQueued) {
        waiting_.clear();
        return;
    }
    // Running files with orders 3 and 1 and a queued one with order 2 come out as 1, 3, 2. The
    // loop below pushes them to the front in reverse, which preserves that sequence ahead of what
    // was already waiting.
    std::sort(back.begin(), back.end(), [](const FileState& a, const FileState& b) {
        return a.started != b.started ? a.started : a.order < b.order;
    });
    for (auto it = back.rbegin(); it != back.rend(); ++it) {
        it->started = false;
        waiting_.push_front(std::move(*it));
    }
}

void ResourceDownloaderOperation::Tick() {
    if (isDone()) return;
    // Events come before the time-out check, so a file that has just finished or failed is settled
    // by its own result. Each step can end the operation through a hook or a last failure, hence
    // the repeated isDone checks.
    ProcessEvents();
    if (isDone()) return;
    CheckTimeouts();
    if (isDone()) return;
    SubmitWaiting();
    if (isDone()) return;
    ReportProgress();
    // The status test also covers a progress hook that has just paused or cancelled.
    if (status_ == EStatus::Downloading && submitted_.empty() && failedAtOnce_.empty() && waiting_.empty())
        Complete(true, {});
}

void ResourceDownloaderOperation::SubmitWaiting() {
    // The fetch thread refills a slot the moment a transfer ends, from the files handed to it
    // ahead; the start hook of each runs here first, so a hook that pauses or cancels comes
    // before its file's transfer.
    const size_t limit =
        static_cast<size_t>(maxConcurrent_) + std::max<size_t>(16, 8 * static_cast<size_t>(maxConcurrent_));
    std::vector<std::shared_ptr<FetchJob>> jobs;
    while (status_ == EStatus::Downloading && !waiting_.empty() && submitted_.size() < limit) {
        FileState state = std::move(waiting_.front());
        waiting_.pop_front();
        if (onStart_ && !state.announced) {
            state.announced = true;
            const BundleInfo& info = files_[state.index];
            onStart_(info.fileName, info.fileSize);
            if (status_ != EStatus::Downloading) {  // a hook paused or cancelled us
                if (status_ == EStatus::Paused) waiting_.push_front(std::move(state));
                return;  // what this call prepared went back to the queue with the pause
            }
        }
        if (auto job = PrepareAttempt(std::move(state))) jobs.push_back(std::move(job));
    }
    if (!jobs.empty()) loop_->Start(std::move(jobs));
}

// The first file stands for the whole list: a fallback that is empty or equal to the main URL for
// it gives one attempt per try for all files.
int ResourceDownloaderOperation::AttemptsPerTry() const {
    auto* remote = package_->parameters().remoteServices.get();
    if (!remote || files_.empty()) return 1;
    const auto& name = files_.front().fileName;
    const std::string fallback = remote->GetRemoteFallbackURL(name);
    return fallback.empty() || fallback == remote->GetRemoteMainURL(name) ? 1 : 2;
}

std::string ResourceDownloaderOperation::UrlFor(const FileState& state) const {
    auto* remote = package_->parameters().remoteServices.get();
    if (!remote) return {};
    const auto& name = files_[state.index].fileName;
    // With two hosts, attempts 0, 1 and 2 go to main, fallback and main; with one host the
    // remainder is zero and the main URL is used each time.
    return state.attempts % attemptsPerTry_ == 0 ? remote->GetRemoteMainURL(name) : remote->GetRemoteFallbackURL(name);
}

std::shared_ptr<FetchJob> ResourceDownloaderOperation::PrepareAttempt(FileState state) {
    const BundleInfo& info = files_[state.index];
    auto job = std::make_shared<FetchJob>();
    job->url = UrlFor(state);
    job->expectedSize = info.fileSize;
    const auto target = package_->sandbox().PathOf(info);
    state.job = job;
    state.started = false;
    // No real byte count equals -1, so the first time-out check after the start sees a change and
    // restarts the clock.
    state.lastReceived = -1;
    if (!target || job->url.empty()) {
        // The failure is parked for a later ProcessEvents call instead of going straight to
        // AttemptFailed, which would submit again and recurse back into this method.
        failedAtOnce_.emplace_back(std::move(state),
                                   !target ? "unsafe bundle file name: " + info.fileName : "no resource host");
        return nullptr;
    }
    job->partPath = target->string() + ".part";
    // The raw pointer is a stable key because the stored state shares ownership of the job.
    submitted_.emplace(job.get(), std::move(state));
    return job;
}

void ResourceDownloaderOperation::Submit(FileState state, bool first) {
    if (auto job = PrepareAttempt(std::move(state))) loop_->Start(std::move(job), first);
}

void ResourceDownloaderOperation::ProcessEvents() {
    SandboxCache::RecordBatch records(package_->sandbox());
    std::vector<std::pair<FileState, std::string>> failed;
    // The swap takes only the failures present now. A retry that again cannot begin lands in the
    // emptied list and waits for the next tick, so this loop ends.
    failed.swap(failedAtOnce_);
    for (size_t i = 0; i < failed.size(); ++i) {
        AttemptFailed(std::move(failed[i].first), failed[i].second);
        if (status_ != EStatus::Downloading) {
            // A hook paused us: the rest count as failed attempts in a later tick.
            for (size_t j = i + 1; j < failed.size(); ++j) failedAtOnce_.push_back(std::move(failed[j]));
            return;
        }
    }
    const double now = Now();
    for (const auto& event : loop_->TakeEvents()) {
        // Jobs of an attempt given up (paused, timed out) are no longer tracked.
        const auto it = submitted_.find(event.job.get());
        if (it == submitted_.end()) continue;
        FileState& state = it->second;
        const BundleInfo& info = files_[state.index];
        if (!event.finished) {
            state.started = true;
            state.lastProgressAt = now;
            continue;
        }
        // The entry is taken out of the map first, because AttemptFailed may clear submitted_ or
        // add to it, and the iterator and reference could not be relied on afterwards.
        FileState done = std::move(state);
        submitted_.erase(it);
        const FetchJob& job = *done.job;
        std::string error = job.error;
        // A finished transfer counts only once the sandbox admits the file under its expected
        // hash; a refusal takes the same retry path as a network error.
        if (job.ok && package_->sandbox().AdmitHashed(job.partPath, info, job.sha256, &error)) {
            ++doneCount_;
            doneBytes_ += info.fileSize;
            continue;
        }
        AttemptFailed(std::move(done), error);
        // The pause or failure has already emptied submitted_, so the remaining events would match
        // nothing.
        if (status_ != EStatus::Downloading) return;
    }
}

void ResourceDownloaderOperation::CheckTimeouts() {
    const double now = Now();
    // Failures are collected first and handled after the scan, since AttemptFailed changes the map
    // being walked.
    std::vector<std::pair<FileState, std::string>> failed;
    for (auto it = submitted_.begin(); it != submitted_.end();) {
        FileState& state = it->second;
        const int64_t received = state.job->received;
        // A file still queued in the loop has no clock running, and a finished one has its result
        // on the way, so neither can time out.
        if (!state.started || state.job->finished) {
            ++it;
        } else if (received != state.lastReceived) {
            state.lastReceived = received;
            state.lastProgressAt = now;
            ++it;
        } else if (now - state.lastProgressAt >= timeoutSeconds_) {
            state.job->abort = true;  // its completion arrives as "aborted"; report the time-out instead
            failed.emplace_back(std::move(state),
                                "time-out after " + std::to_string(static_cast<int>(timeoutSeconds_)) + " s");
            it = submitted_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [state, error] : failed) {
        AttemptFailed(std::move(state), error);
        // A pause does not stop this loop: AttemptFailed then puts the remaining files into
        // waiting_ with the failed attempt counted.
        if (isDone()) return;
    }
}

void ResourceDownloaderOperation::AttemptFailed(FileState state, const std::string& error) {
    const BundleInfo& info = files_[state.index];
    if (onError_) onError_(info.fileName, error);
    if (isDone()) return;
    ++state.attempts;
    state.job.reset();
    state.started = false;
    // With two hosts and failedTryAgain_ at 3 the limit is 2 * (3 + 1) = 8, so the eighth failure
    // of one file ends the whole operation and drops the others.
    if (state.attempts >= attemptsPerTry_ * (failedTryAgain_ + 1)) {
        AbortRunning(false);
        Complete(false, "download failed: " + info.fileName + ": " + error);
        return;
    }
    // Retries get -1, -2 and so on, below the first orders that start at 0, so a later pause sorts
    // the latest retry ahead of them.
    state.order = --retryOrder_;
    if (status_ == EStatus::Downloading) Submit(std::move(state), true);
    else waiting_.push_front(std::move(state));
}

void ResourceDownloaderOperation::ReportProgress() {
    // With 40 bytes done and 30 running out of 100, this reports 70. If the running file restarts
    // at 5, the sum of 45 is raised back to 70 and the hook is not called.
    int64_t bytes = doneBytes_;
    for (const auto& [job, state] : submitted_)
        if (state.started) bytes += state.job->received;
    // Never backwards: a paused or retried file may start over.
    bytes = std::max(std::min(bytes, totalBytes_), reportedBytes_);
    if (bytes == reportedBytes_) return;
    reportedBytes_ = bytes;
    if (onProgress_) onProgress_(totalCount_, doneCount_, totalBytes_, bytes);
}

void ResourceDownloaderOperation::Complete(bool succeeded, std::string error) {
    if (succeeded) {
        // The reset lets the final report through even when the full byte total was already
        // reported. A failed run sends no such report.
        reportedBytes_ = -1;
        doneBytes_ = totalBytes_;
        if (totalCount_ > 0) ReportProgress();
    }
    // Status and error are set before the completion hook, so the hook can read the final outcome
    // from the operation.
    status_ = succeeded ? EStatus::Succeed : EStatus::Failed;
    error_ = std::move(error);
    StopTicker();
    if (onCompleted_) onCompleted_(succeeded);
}

}  // namespace platform::bundles
