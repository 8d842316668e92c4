#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetType.h"
#include "assets/patch/PatchType.h"
#include "platform/engine/scene/Routine.h"

namespace platform::bundles {
class ResourceDownloaderOperation;
}

namespace KDV::Asset {

// One piece of the optional sub-package: every bundle of a package tag, or the assets of one
// load list. The patch manager runs these one after another.
class PatchDownloader : public std::enable_shared_from_this<PatchDownloader> {
public:
    using ResultCallback = std::function<void(int result, int64_t bytes, const std::string& error)>;
    using ProgressCallback = std::function<void(int64_t currentBytes, float bytesPerSecond)>;
    using Downloader = std::shared_ptr<platform::bundles::ResourceDownloaderOperation>;

    PatchDownloader(PatchDownloaderType downloaderType, AssetType assetType, std::string patchName);

    PatchDownloaderType downloaderType;
    AssetType assetType;
    std::string patchName;
    Downloader downloader;
    ResultCallback resultCallback;
    ProgressCallback progressCallback;

    bool isDone() const { return isDone_; }
    int64_t totalDownloadBytes() const { return totalDownloadBytes_; }

    // One download run; ends at once without a callback when done or already running.
    platform::engine::Routine DownloadPatch(ResultCallback resultCallback, ProgressCallback progressCallback);
    void PauseDownloadPatch();
    void ResumeDownloadPatch();
    void SetDone();
    std::vector<std::string> GetLocations() const;

private:
    struct RunState {
        int64_t total = 0;
        int64_t lastBytes = 0;
        int64_t previousBytes = 0;
        double lastReportAt = 0;
        float lastSpeed = 0;
        double beganAt = 0;
        bool speedPointSent = false;
    };
    void OnProgress(const std::shared_ptr<RunState>& state, int64_t doneBytes);
    void OnFileStart(const std::shared_ptr<RunState>& state);
    void ShowNeedMoreSpace();

    bool isDone_ = false;
    int64_t totalDownloadBytes_ = 0;
};

}  // namespace KDV::Asset
