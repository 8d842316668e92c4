/*
 * Downloads one piece of the optional sub-package and reports to the patch manager through two
 * callbacks. DownloadPatch creates the downloader, installs the hooks, begins and waits; the hooks
 * meanwhile feed OnProgress and OnFileStart with a RunState shared for that run. OnFileStart
 * pauses the download when disk space runs low, which leaves the run waiting until something
 * resumes it. A finished piece is marked done for good, while a failed one only drops its
 * downloader, so that it can be run again.
 */
#include "assets/patch/PatchDownloader.h"

#include <cmath>
#include <cstdio>

#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/caches/AA_Assets_Load.h"
#include "assets/patch/PatchManager.h"
#include "core/LogPointSink.h"
#include "core/PromptBoxService.h"
#include "core/language/LoginLanguageManager.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"

namespace KDV::Asset {

using platform::engine::Routine;

namespace {

double Kilobytes(int64_t bytes) { return static_cast<double>(bytes) / 1024.0; }

// False as well while there is no global object yet.
bool GameStarted() {
    GameGlobal* global = GameGlobal::Instance();
    return global && global->IsGameStarted;
}

std::string Text(LoginTextKey key) { return LoginLanguageManager::Instance().GetText(key); }

}  // namespace

PatchDownloader::PatchDownloader(PatchDownloaderType type, AssetType patchAssetType, std::string name)
    : downloaderType(type), assetType(patchAssetType), patchName(std::move(name)) {}

// For a Locations piece patchName is the key of a load list, whose names are the assets to fetch.
// A list that is not loaded gives an empty result and an error in the log.
std::vector<std::string> PatchDownloader::GetLocations() const {
    auto entry = AssetManager::Load().GetData(patchName);
    if (entry && entry->HasAsset()) return entry->asset->assetNames;
    AssetHelper::LogError("【获取Download清单失败】分包：" + patchName);
    return {};
}

// After this, pause, resume and another DownloadPatch do nothing. A run still in progress needs
// its own reference to the downloader, as this one is dropped.
void PatchDownloader::SetDone() {
    isDone_ = true;
    downloader.reset();
}

void PatchDownloader::PauseDownloadPatch() {
    if (!isDone_ && downloader) downloader->PauseDownload();
}

void PatchDownloader::ResumeDownloadPatch() {
    if (!isDone_ && downloader) downloader->ResumeDownload();
}

Routine PatchDownloader::DownloadPatch(ResultCallback onResult, ProgressCallback onProgress) {
    // The downloader member doubles as the running mark: it is set for the length of a run and
    // cleared at its end.
    if (isDone_ || downloader) co_return;
    auto self = shared_from_this();  // the record outlives its run
    resultCallback = std::move(onResult);
    progressCallback = std::move(onProgress);
    platform::engine::EngineLog::Log("【准备下载分包】分包：" + patchName);
    const double start = AssetHelper::Now();
    PatchManager& manager = PatchManager::Instance();
    downloader =
        downloaderType == PatchDownloaderType::Tag
            ? PatchManager::CreateTagDownloader(patchName, manager.downloadingMaxNumber, manager.failedTryAgain)
            : PatchManager::CreateLocationsDownloader(GetLocations(), manager.downloadingMaxNumber,
                                                      manager.failedTryAgain);
    if (!downloader || downloader->TotalDownloadCount() == 0) {
        platform::engine::EngineLog::Log("【下载分包为空】分包：" + patchName);
        // Must precede the callback: the manager answers it by looking for the first piece not
        // done, and would otherwise pick this one again.
        SetDone();
        if (resultCallback) resultCallback(static_cast<int>(PatchDownloadResult::NoDownload), 0, {});
        co_return;
    }
    const int count = downloader->TotalDownloadCount();
    auto state = std::make_shared<RunState>();
    state->total = downloader->TotalDownloadBytes();
    // Keeps the size of the first run that had something to fetch. If that was 100 MB and a retry
    // finds 60 MB left, this stays at 100 MB while state->total is 60 MB.
    if (totalDownloadBytes_ == 0) totalDownloadBytes_ = state->total;
    LogPointSink::Send("Event_DownLoadPatchBegin", {{"total_count", std::to_string(count)},
                                                    {"total_download", AssetHelper::Fixed2(Kilobytes(state->total))}});
    platform::engine::EngineLog::Log("【下载分包开始】分包：" + patchName + " 数量：" + std::to_string(count) +
                                     " 大小：" + AssetHelper::Fixed2(AssetHelper::Megabytes(state->total)) + "M");
    if (progressCallback) progressCallback(0, 0);

    const std::string name = patchName;
    // Captures a copy of the name, so logging does not depend on the piece still existing.
    downloader->SetErrorHook([name](const std::string& file, const std::string& error) {
        AssetHelper::LogError("【下载分包失败】分包：" + name + " 文件：" + file + " 错误：" + error);
    });
    state->lastReportAt = AssetHelper::Now();
    state->beganAt = state->lastReportAt;
    // The hooks live in the downloader, which this piece owns, so they refer back to it only
    // weakly.
    std::weak_ptr<PatchDownloader> weak = self;
    downloader->SetStartHook([weak, state](const std::string&, int64_t) {
        if (auto record = weak.lock()) record->OnFileStart(state);
    });
    downloader->SetProgressHook([weak, state](int, int, int64_t, int64_t done) {
        if (auto record = weak.lock()) record->OnProgress(state, done);
    });
    // A second reference, because SetDone and the failure path clear the member while the result
    // is still being read.
    auto running = downloader;
    running->BeginDownload();
    {
        auto awaited = platform::engine::WaitFor(running);
        co_await awaited;
    }
    const double elapsed = AssetHelper::Now() - start;
    // Average in kilobytes per second over the whole run: 10,485,760 bytes in 4 seconds are 10,240
    // KB, so 2560. A zero duration gives 0 instead of a division by zero.
    const std::string speed = AssetHelper::Fixed2(elapsed > 0 ? Kilobytes(state->lastBytes) / elapsed : 0);
    if (running->Succeeded()) {
        platform::engine::EngineLog::Log("【下载分包成功】分包：" + patchName + " 数量：" + std::to_string(count) +
                                         " 大小：" + AssetHelper::Fixed2(AssetHelper::Megabytes(state->total)) +
                                         "M 用时：" + AssetHelper::Fixed2(elapsed) + "S");
        SetDone();
        // Progress goes out before the result: the manager adds this piece's bytes to its finished
        // sum on the result, and a later progress report would count them twice.
        if (progressCallback) progressCallback(state->total, 0);
        // The bytes of this run: a piece retried after a failure counts only what it fetched now.
        if (resultCallback) resultCallback(static_cast<int>(PatchDownloadResult::Completed), state->total, {});
        LogPointSink::Send("Event_DownLoadPatchOK", {{"patch_name", patchName},
                                                     {"total_download", AssetHelper::Fixed2(Kilobytes(state->total))},
                                                     {"duration", AssetHelper::Fixed2(elapsed)},
                                                     {"speed", speed}});
        co_return;
    }
    const std::string error = running->Error();
    // isDone_ stays false and the downloader is gone, so the next DownloadPatch call gets past its
    // guard and tries this piece again.
    downloader.reset();
    AssetHelper::LogError("【下载分包失败】分包：" + patchName + " 数量：" + std::to_string(count) + " 大小：" +
                          AssetHelper::Fixed2(AssetHelper::Megabytes(state->total)) + "M 错误：" + error + " 用时：" +
                          AssetHelper::Fixed2(elapsed) + "S");
    if (resultCallback) resultCallback(static_cast<int>(PatchDownloadResult::Failed), totalDownloadBytes_, error);
    LogPointSink::Send("Event_DownLoadPatchError",
                       {{"patch_name", patchName},
                        {"current_download", AssetHelper::Fixed2(Kilobytes(state->lastBytes))},
                        {"total_download", AssetHelper::Fixed2(Kilobytes(state->total))},
                        {"duration", AssetHelper::Fixed2(elapsed)},
                        {"speed", speed},
                        {"error", error}});
}

void PatchDownloader::OnProgress(const std::shared_ptr<RunState>& state, int64_t doneBytes) {
    // Stored before the throttle below, so the closing log events use the newest count even when
    // no report was made.
    state->lastBytes = doneBytes;
    const double now = AssetHelper::Now();
    const double since = now - state->lastReportAt;
    if (since < PatchManager::Instance().progressCallbackInterval) return;
    state->lastSpeed = static_cast<float>(static_cast<double>(doneBytes - state->previousBytes) / since);
    state->previousBytes = doneBytes;
    state->lastReportAt = now;
    if (progressCallback) progressCallback(doneBytes, state->lastSpeed);
    // Unlike lastSpeed, this is the average since the run began. It is sent once per run, with the
    // first report that falls after five seconds.
    const double running = now - state->beganAt;
    if (!state->speedPointSent && running > 5.0) {
        state->speedPointSent = true;
        LogPointSink::Send("Event_DownLoadPatchSpeed",
                           {{"speed", std::to_string(std::llround(Kilobytes(doneBytes) / running))}});
    }
}

// Runs as each file starts, so the free space is checked again throughout the download and not
// just at its beginning.
void PatchDownloader::OnFileStart(const std::shared_ptr<RunState>& state) {
    PatchManager& manager = PatchManager::Instance();
    const int freeMb = PatchManager::FreeSpaceInMb();
    // The space must exceed the reserve: with a reserve of 500, 501 MB free goes on and 500
    // pauses.
    if (freeMb > manager.reserveDiskSpace) return;
    PauseDownloadPatch();
    // Not a final result: the coroutine still waits on the paused downloader, and the manager
    // passes this code on without ending its run.
    if (resultCallback) resultCallback(static_cast<int>(PatchDownloadResult::OutOfFreeSpace), totalDownloadBytes_, {});
    const bool started = GameStarted();
    // Once the game has started no box is shown, and the result code above is the only notice
    // given.
    if (!started) ShowNeedMoreSpace();
    // The flag sits in the manager, so the pieces share it and the event is not repeated for each
    // file or piece.
    if (manager.isFirstFreeDiskTrace) {
        manager.isFirstFreeDiskTrace = false;
        LogPointSink::Send("Event_DownLoadPatchNotEnough",
                           {{"patch_name", patchName},
                            {"current_download", AssetHelper::Fixed2(Kilobytes(state->lastBytes))},
                            {"total_download", AssetHelper::Fixed2(Kilobytes(state->total))},
                            {"free_space", AssetHelper::Fixed2(freeMb)},
                            {"IsGameStarted", started ? "True" : "False"}});
    }
}

void PatchDownloader::ShowNeedMoreSpace() {
    // The box may stay open for long, so it does not keep the piece alive; if the piece is gone,
    // the button does nothing.
    std::weak_ptr<PatchDownloader> weak = weak_from_this();
    PromptBoxService::Open(PromptBoxRequest::OneButton(
        Text(LoginTextKey::Tips), Text(LoginTextKey::download_needMoreSpace), Text(LoginTextKey::DownloadPatch_Goon),
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // Same limit as in OnFileStart. If no space was freed by the time the button is
            // pressed, the application quits instead of pausing again.
            if (PatchManager::FreeSpaceInMb() <= PatchManager::Instance().reserveDiskSpace) {
                platform::engine::Engine::Current().Quit();
                return;
            }
            // Resumes the same run, then reports Downloading to take back the earlier
            // OutOfFreeSpace.
            self->ResumeDownloadPatch();
            if (self->resultCallback)
                self->resultCallback(static_cast<int>(PatchDownloadResult::Downloading), self->totalDownloadBytes_, {});
        }));
}

}  // namespace KDV::Asset
