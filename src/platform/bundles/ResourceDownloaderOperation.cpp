#include "platform/bundles/ResourceDownloaderOperation.h"

#include <algorithm>
#include <set>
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

void CollectChain(const PackageManifest& manifest, const std::string& bundleName, std::set<std::string>& seen,
                  std::vector<const BundleInfo*>& out) {
    if (!seen.insert(bundleName).second) return;
    const BundleInfo* info = manifest.FindBundle(bundleName);
    if (!info) return;
    out.push_back(info);
    for (const auto& dependency : info->dependencies) CollectChain(manifest, dependency, seen, out);
}

}  // namespace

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
        std::set<std::string> seen;
        std::vector<const BundleInfo*> chain;
        for (const auto& name : assetNames)
            if (const AssetInfo* asset = manifest.FindAsset(name)) CollectChain(manifest, asset->bundleName, seen, chain);
        for (const BundleInfo* info : chain)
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

ResourceDownloaderOperation::~ResourceDownloaderOperation() {
    StopTicker();
    for (auto& state : running_)
        if (state.job) state.job->abort = true;
    loop_.reset();  // joins the download thread; .part files stay for a later resume
}

void ResourceDownloaderOperation::StopTicker() {
    auto* engine = static_cast<engine::Engine*>(tickerEngine_);
    if (engine && engine::Engine::HasCurrent() && &engine::Engine::Current() == engine) engine->RemoveTicker(tickerId_);
    tickerEngine_ = nullptr;
}

void ResourceDownloaderOperation::BeginDownload() {
    if (status_ != EStatus::None) return;
    if (totalCount_ == 0 || !package_) {
        if (!package_ && totalCount_ > 0) return Complete(false, "no package");
        return Complete(true, {});
    }
    status_ = EStatus::Downloading;
    for (size_t i = 0; i < files_.size(); ++i) {
        FileState state;
        state.index = i;
        waiting_.push_back(state);
    }
    loop_ = std::make_unique<BundleFetchLoop>();
    auto& engine = engine::Engine::Current();
    tickerEngine_ = &engine;
    std::weak_ptr<ResourceDownloaderOperation> weak = weak_from_this();
    tickerId_ = engine.AddTicker([weak] {
        if (auto self = weak.lock()) self->Tick();
    });
}

void ResourceDownloaderOperation::PauseDownload() {
    if (status_ != EStatus::Downloading) return;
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
    // Running files go back to the front of the queue in their order; their attempt is not counted.
    for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
        it->job->abort = true;
        FileState again;
        again.index = it->index;
        again.attempts = it->attempts;
        again.announced = it->announced;
        if (keepQueued) waiting_.push_front(again);
    }
    running_.clear();
    if (!keepQueued) waiting_.clear();
}

void ResourceDownloaderOperation::Tick() {
    if (isDone()) return;
    CollectFinished();
    if (isDone()) return;
    if (status_ == EStatus::Downloading) StartWaitingFiles();
    if (isDone()) return;
    ReportProgress();
    if (status_ == EStatus::Downloading && running_.empty() && waiting_.empty()) Complete(true, {});
}

void ResourceDownloaderOperation::StartWaitingFiles() {
    while (status_ == EStatus::Downloading && !waiting_.empty() &&
           static_cast<int>(running_.size()) < maxConcurrent_) {
        FileState state = waiting_.front();
        waiting_.pop_front();
        const BundleInfo& info = files_[state.index];
        if (onStart_ && !state.announced) {
            state.announced = true;
            onStart_(info.fileName, info.fileSize);
            if (status_ != EStatus::Downloading) {  // a hook paused or cancelled us
                if (status_ == EStatus::Paused) waiting_.push_front(state);
                return;
            }
        }
        StartAttempt(state);
        running_.push_back(std::move(state));
    }
}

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
    return state.attempts % AttemptsPerTry() == 0 ? remote->GetRemoteMainURL(name) : remote->GetRemoteFallbackURL(name);
}

void ResourceDownloaderOperation::StartAttempt(FileState& state) {
    const BundleInfo& info = files_[state.index];
    auto job = std::make_shared<FetchJob>();
    job->url = UrlFor(state);
    job->expectedSize = info.fileSize;
    const auto target = package_->sandbox().PathOf(info);
    state.job = job;
    state.lastReceived = -1;
    state.lastProgressAt = Now();
    if (!target || job->url.empty()) {
        job->error = !target ? "unsafe bundle file name: " + info.fileName : "no resource host";
        job->finished = true;
        return;
    }
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    job->partPath = target->string() + ".part";
    loop_->Start(job);
}

void ResourceDownloaderOperation::CollectFinished() {
    const double now = Now();
    std::vector<FileState> still;
    std::vector<std::pair<FileState, std::string>> failed;
    for (auto& state : running_) {
        FetchJob& job = *state.job;
        if (!job.finished) {
            const int64_t received = job.received;
            if (received != state.lastReceived) {
                state.lastReceived = received;
                state.lastProgressAt = now;
            } else if (now - state.lastProgressAt >= timeoutSeconds_ && !job.abort) {
                job.abort = true;  // its completion arrives as "aborted"; report the time-out instead
                failed.emplace_back(state, "time-out after " + std::to_string(static_cast<int>(timeoutSeconds_)) + " s");
                continue;
            }
            still.push_back(std::move(state));
            continue;
        }
        const BundleInfo& info = files_[state.index];
        std::string error = job.error;
        if (job.ok && !package_->sandbox().Admit(job.partPath, info, &error)) job.ok = false;
        if (job.ok) {
            ++doneCount_;
            doneBytes_ += info.fileSize;
        } else {
            failed.emplace_back(state, error);
        }
    }
    running_ = std::move(still);
    for (auto& [state, error] : failed) {
        AttemptFailed(std::move(state), error);
        if (isDone()) return;
    }
}

void ResourceDownloaderOperation::AttemptFailed(FileState state, const std::string& error) {
    const BundleInfo& info = files_[state.index];
    if (onError_) onError_(info.fileName, error);
    if (isDone()) return;
    ++state.attempts;
    state.job.reset();
    if (state.attempts >= AttemptsPerTry() * (failedTryAgain_ + 1)) {
        AbortRunning(false);
        Complete(false, "download failed: " + info.fileName + ": " + error);
        return;
    }
    if (status_ == EStatus::Downloading && static_cast<int>(running_.size()) < maxConcurrent_) {
        StartAttempt(state);
        running_.push_back(std::move(state));
    } else {
        waiting_.push_front(std::move(state));
    }
}

void ResourceDownloaderOperation::ReportProgress() {
    int64_t bytes = doneBytes_;
    for (const auto& state : running_)
        if (state.job) bytes += state.job->received;
    bytes = std::min(bytes, totalBytes_);
    if (bytes == reportedBytes_) return;
    reportedBytes_ = bytes;
    if (onProgress_) onProgress_(totalCount_, doneCount_, totalBytes_, bytes);
}

void ResourceDownloaderOperation::Complete(bool succeeded, std::string error) {
    if (succeeded) {
        reportedBytes_ = -1;
        doneBytes_ = totalBytes_;
        if (totalCount_ > 0) ReportProgress();
    }
    status_ = succeeded ? EStatus::Succeed : EStatus::Failed;
    error_ = std::move(error);
    StopTicker();
    if (onCompleted_) onCompleted_(succeeded);
}

}  // namespace platform::bundles
