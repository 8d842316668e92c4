#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetType.h"
#include "assets/patch/LocationDownloader.h"
#include "assets/patch/PatchDownloader.h"
#include "assets/patch/PatchType.h"
#include "core/Singleton.h"

namespace KDV::Asset {

// Which asset categories count as present, the tags the completeness check covers, the
// background run of the optional sub-package and the registry of location downloads.
// Main thread only.
class PatchManager : public Singleton<PatchManager> {
public:
    using ResultCallback = std::function<void(int result)>;
    using ProgressCallback = std::function<void(int64_t current, int64_t total, float bytesPerSecond)>;
    using LocationResultCallback = LocationDownloader::ResultCallback;
    using LocationProgressCallback = LocationDownloader::ProgressCallback;

    static bool IsLargePatch();
    static bool IsSmallPatch();
    static bool IsMicroPatch();

    bool IsQuiet() const { return isQuiet_; }
    const std::vector<std::string>& buildinTags() const { return buildinTags_; }

    std::string patchTag = "patch";
    int downloadingMaxNumber = 3;
    int failedTryAgain = 1;
    int reserveDiskSpace = 300;
    bool isFirstFreeDiskTrace = true;
    bool isAlreadySetted = false;
    float progressCallbackInterval = 0.2f;
    std::vector<AssetType> downloadDoneAssetTypes;
    std::vector<std::shared_ptr<PatchDownloader>> patchDownloaders;
    bool isDownloadersInit = false;
    bool isPatchDownloading = false;
    int64_t currentDownloadBytes_AllPatch = 0;
    int64_t totalDownloadBytes_AllPatch = 0;
    ResultCallback resultCallback;
    ProgressCallback progressCallback;
    std::vector<std::shared_ptr<LocationDownloader>> locationDownloaderList;
    std::map<std::string, std::shared_ptr<LocationDownloader>> locationDownloaderDict;

    bool IsPatchAlready(AssetType assetType);
    void SetPatchAlready();
    bool IsAssetTypeDownloadDone(AssetType assetType) const;
    std::vector<std::string> GetCheckCompletenessTags();
    void SetMaxLocationDownloader(int number) { downloadingMaxNumber = number; }
    void DownloadPatch(ResultCallback resultCallback, ProgressCallback progressCallback, int downloadingMaxNumber,
                       int failedTryAgain);
    int64_t GetTotalDownloadBytes();
    void PauseDownloadPatch();
    void ResumeDownloadPatch();

    // `locations` absent: no list given. The identity of a list is the vector object's address,
    // or `listIdentity` when given (a script's table, converted anew on every call).
    void DownloadLocations(std::string id, const std::vector<std::string>* locations,
                           LocationResultCallback resultCallback, LocationProgressCallback progressCallback,
                           int downloadingMaxNumber, int failedTryAgain, const void* listIdentity = nullptr);
    void PauseDownloadLocations(const std::string& id);
    void ResumeDownloadLocations(const std::string& id);
    void PauseAllDownloadLocations();
    void ResumeAllDownloadLocations();
    bool IsLocationExist(const std::string& location);
    bool IsLocationsExist(const std::vector<std::string>* locations);

    void AddId(const std::string& id, std::shared_ptr<LocationDownloader> locationDownloader);
    void RemoveId(const std::string& id);

    // Package downloaders of the default package.
    static PatchDownloader::Downloader CreateTagDownloader(const std::string& tag, int downloadingMaxNumber,
                                                           int failedTryAgain);
    static PatchDownloader::Downloader CreateLocationsDownloader(const std::vector<std::string>& locations,
                                                                 int downloadingMaxNumber, int failedTryAgain);
    // Free space in MB, through the platform's query.
    static int FreeSpaceInMb();

private:
    void BuildPatchDownloaders();
    void AdvancePatchRun();
    void OnPatchResult(int result, int64_t bytes, const std::string& error);
    void OnPatchProgress(int64_t bytes, float bytesPerSecond);

    bool isQuiet_ = true;
    std::vector<std::string> buildinTags_{"buildin"};
    int64_t runFetchedBytes_ = 0;  // bytes of the downloaders finished in this run
};

}  // namespace KDV::Asset
