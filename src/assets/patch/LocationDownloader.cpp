/*
 * Runs one on-demand download from start to result. Run reports zero progress, hooks up error and
 * progress reports, begins the download and waits for it to end. It then reports the result, drops
 * the downloader and callbacks, and takes its id out of the patch manager. Pause and resume may
 * come from the manager in between; they keep isDownloading in step, which the manager reads to
 * decide which records to pause or resume.
 */
#include "assets/patch/LocationDownloader.h"

#include <cstdio>

#include "assets/AssetHelper.h"
#include "assets/patch/PatchManager.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/engine/EngineState.h"

namespace KDV::Asset {

using platform::engine::Routine;

LocationDownloader::LocationDownloader(std::string idValue, PatchDownloader::Downloader patchDownloader,
                                       std::vector<std::string> locationList, ResultCallback onResult,
                                       ProgressCallback onProgress, int maxDownloading, int triesAfterFailure)
    : id(std::move(idValue)),
      downloader(std::move(patchDownloader)),
      locations(std::move(locationList)),
      downloadingMaxNumber(maxDownloading),
      failedTryAgain(triesAfterFailure),
      resultCallback(std::move(onResult)),
      progressCallback(std::move(onProgress)) {}

void LocationDownloader::BeginDownload() {
    if (downloader) downloader->BeginDownload();
    isDownloading = true;
}

void LocationDownloader::PauseDownload() {
    if (downloader) downloader->PauseDownload();
    isDownloading = false;
}

void LocationDownloader::ResumeDownload() {
    if (downloader) downloader->ResumeDownload();
    isDownloading = true;
}

Routine LocationDownloader::Run() {
    // Keeps the record alive across the wait and past RemoveId, which drops the registry's
    // references.
    auto self = shared_from_this();
    auto running = downloader;
    if (!running) co_return;
    AssetHelper::Log("【准备下载Locations】 ");
    const double start = AssetHelper::Now();
    const int count = running->TotalDownloadCount();
    const int64_t total = running->TotalDownloadBytes();
    AssetHelper::Log("【下载Locations开始】数量：" + std::to_string(count) + " 大小：" +
                     AssetHelper::Fixed2(AssetHelper::Megabytes(total)) + "M");
    if (progressCallback) progressCallback(id, 0, total, 0);
    running->SetErrorHook([](const std::string& file, const std::string& error) {
        AssetHelper::LogError("【下载Locations失败】文件：" + file + " 错误：" + error);
    });
    struct Reports {
        int64_t previousBytes = 0;
        double lastReportAt = 0;
    };
    // Shared with the progress hook, so the last report's time and bytes carry over from one call
    // to the next.
    auto reports = std::make_shared<Reports>();
    reports->lastReportAt = AssetHelper::Now();
    // The hook holds the record weakly; a strong reference would close a cycle from record to
    // downloader to hook and back.
    std::weak_ptr<LocationDownloader> weak = self;
    running->SetProgressHook([weak, reports](int, int, int64_t allBytes, int64_t done) {
        auto record = weak.lock();
        if (!record) return;
        const double now = AssetHelper::Now();
        const double since = now - reports->lastReportAt;
        if (since < PatchManager::Instance().progressCallbackInterval) return;
        // Speed covers only the time since the last report: going from 1,000,000 to 4,000,000
        // bytes in 1.5 seconds gives 2,000,000 bytes per second.
        const float speed = static_cast<float>(static_cast<double>(done - reports->previousBytes) / since);
        reports->previousBytes = done;
        reports->lastReportAt = now;
        if (record->progressCallback) record->progressCallback(record->id, done, allBytes, speed);
    });
    BeginDownload();
    {
        auto awaited = platform::engine::WaitFor(running);
        co_await awaited;
    }
    const std::string elapsed = AssetHelper::Fixed2(AssetHelper::Now() - start);
    if (running->Succeeded()) {
        AssetHelper::Log("【下载Locations成功】数量：" + std::to_string(count) + " 大小：" +
                         AssetHelper::Fixed2(AssetHelper::Megabytes(total)) + "M 用时：" + elapsed + "S");
        // The throttle may have swallowed the last progress step, so the full total is reported
        // before the result.
        if (progressCallback) progressCallback(id, total, total, 0);
        if (resultCallback) resultCallback(id, static_cast<int>(PatchDownloadResult::Completed));
    } else {
        AssetHelper::LogError("【下载Locations失败】数量：" + std::to_string(count) + " 大小：" +
                              AssetHelper::Fixed2(AssetHelper::Megabytes(total)) + "M 错误：" + running->Error() +
                              " 用时：" + elapsed + "S");
        if (resultCallback) resultCallback(id, static_cast<int>(PatchDownloadResult::Failed));
    }
    // Dropping the callbacks also frees whatever they captured, even if someone still holds this
    // record.
    downloader.reset();
    resultCallback = nullptr;
    progressCallback = nullptr;
    isDownloading = false;
    // Comes last because it resumes waiting downloads, which should happen only after this one has
    // let go of its own.
    PatchManager::Instance().RemoveId(id);
}

}  // namespace KDV::Asset
