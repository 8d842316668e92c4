#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/patch/PatchDownloader.h"
#include "platform/engine/scene/Routine.h"

namespace KDV::Asset {

// One on-demand download of an asset list, kept in the patch manager's registry by its id.
class LocationDownloader : public std::enable_shared_from_this<LocationDownloader> {
public:
    using ResultCallback = std::function<void(const std::string& id, int result)>;
    using ProgressCallback =
        std::function<void(const std::string& id, int64_t current, int64_t total, float bytesPerSecond)>;

    LocationDownloader(std::string id, PatchDownloader::Downloader downloader, std::vector<std::string> locations,
                       ResultCallback resultCallback, ProgressCallback progressCallback, int downloadingMaxNumber,
                       int failedTryAgain);

    std::string id;
    bool isDownloading = false;
    PatchDownloader::Downloader downloader;
    std::vector<std::string> locations;
    int downloadingMaxNumber;
    int failedTryAgain = 1;
    ResultCallback resultCallback;
    ProgressCallback progressCallback;

    void BeginDownload();
    void PauseDownload();
    void ResumeDownload();
    // The location download run; ends by unregistering the id.
    platform::engine::Routine Run();
};

}  // namespace KDV::Asset
