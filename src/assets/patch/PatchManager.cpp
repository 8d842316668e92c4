/*
 * Decides whether the optional sub-package is present and runs its downloads. DownloadPatch builds
 * the pieces once, and AdvancePatchRun starts the first unfinished one; its result comes back
 * through OnPatchResult, which advances again until none is left and the saved mark is set.
 * Progress is summed over the pieces and sent to the caller and to the login screen events.
 * Separately, DownloadLocations runs on-demand downloads, held by id in a dictionary and in order
 * of arrival in a list, where a new one may pause the others until one ends.
 */
#include "assets/patch/PatchManager.h"

#include <algorithm>
#include <limits>

#include "assets/AssetConfigScriptableObject.h"
#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/caches/AA_Assets_Load.h"
#include "assets/patch/PolicyUtil.h"
#include "core/DefineSymbols.h"
#include "core/events/CSEventManager.h"
#include "core/events/CSEventType.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/engine/Engine.h"

namespace KDV::Asset {

namespace {

// Without a configuration the package counts as Large, meaning nothing optional is left to fetch.
int ConfiguredPatchType() {
    auto config = AssetHelper::AssetConfig();
    return config ? config->patchType : static_cast<int>(PatchType::Large);
}

bool SavedPatchAlready() { return LocalSaveManager::Instance().common_PatchAlready.GetValue(); }

bool GameStarted() {
    GameGlobal* global = GameGlobal::Instance();
    return global && global->IsGameStarted;
}

// The global object drives the coroutines; without it the routine is not started.
void StartOnGlobalRoot(platform::engine::Routine routine) {
    if (GameGlobal* root = GameGlobal::Instance()) root->StartRoutine(std::move(routine));
}

std::string FormatDownloadProgress(float currentMb, float totalMb) {
    std::string text = LoginLanguageManager::Instance().GetText(LoginTextKey::DownloadProgress);
    auto put = [&text](const std::string& item, float value) {
        char number[64];
        std::snprintf(number, sizeof(number), "%.2f", value);
        // Both placeholder forms are tried, the one with a format first. With 12.5 and 80,
        // "{0:0.00}/{1}" becomes "12.50/80.00"; a text without placeholders stays as it is.
        for (const std::string& pattern : {"{" + item + ":0.00}", "{" + item + "}"}) {
            const auto at = text.find(pattern);
            if (at != std::string::npos) text.replace(at, pattern.size(), number);
        }
    };
    put("0", currentMb);
    put("1", totalMb);
    return text;
}

}  // namespace

bool PatchManager::IsLargePatch() { return ConfiguredPatchType() == static_cast<int>(PatchType::Large); }
bool PatchManager::IsSmallPatch() { return ConfiguredPatchType() == static_cast<int>(PatchType::Small); }
bool PatchManager::IsMicroPatch() { return ConfiguredPatchType() == static_cast<int>(PatchType::Micro); }

int PatchManager::FreeSpaceInMb() {
    // With no engine to ask, the largest value lets the space checks pass.
    if (!platform::engine::Engine::HasCurrent()) return std::numeric_limits<int>::max();
    auto& engine = platform::engine::Engine::Current();
    const int64_t mb = engine.device().FreeDiskBytes(engine.application().persistentDataPath) / 1048576;
    // Limited before the cast, because the count of megabytes may not fit an int.
    return static_cast<int>(std::min<int64_t>(mb, std::numeric_limits<int>::max()));
}

// Answers whether the content for an asset type can be used without the patch download; None asks
// about the patch as a whole. The answer depends on the package type, and for Large the first call
// also writes the saved mark.
bool PatchManager::IsPatchAlready(AssetType assetType) {
    switch (static_cast<PatchType>(ConfiguredPatchType())) {
        case PatchType::Large:
            // A Large package ships complete, so the mark is saved on first use, once per manager.
            if (!isAlreadySetted) {
                SetPatchAlready();
                isAlreadySetted = true;
            }
            return SavedPatchAlready();
        case PatchType::Small: {
            if (IsAssetTypeDownloadDone(assetType)) return true;
            // In a Small package only these types wait for the patch. Audio is one of them only
            // when IsGN holds; otherwise it counts as present from the start.
            const bool optional = assetType == AssetType::None || assetType == AssetType::UI_Sprite ||
                                  assetType == AssetType::Prefab ||
                                  (assetType == AssetType::Audio && PolicyUtil::IsGN());
            return !optional;
        }
        // The saved mark is not consulted here, so a Micro package reports false even after a
        // completed run.
        case PatchType::Micro: return false;
        default: return SavedPatchAlready();
    }
}

void PatchManager::SetPatchAlready() {
    // This combination never saves the mark, so completing a run leaves no trace for the next
    // start.
    if (DefineSymbols::IsH5() && IsMicroPatch()) return;
    LocalSaveManager::Instance().common_PatchAlready.SetValue(true);
}

// The saved mark covers every type at once; the list holds types finished one by one.
bool PatchManager::IsAssetTypeDownloadDone(AssetType assetType) const {
    return SavedPatchAlready() || std::find(downloadDoneAssetTypes.begin(), downloadDoneAssetTypes.end(), assetType) !=
                                      downloadDoneAssetTypes.end();
}

std::vector<std::string> PatchManager::GetCheckCompletenessTags() {
    // The patch tag is checked only once the patch should be present, since its files would
    // otherwise count as missing.
    if (!IsPatchAlready(AssetType::None)) return buildinTags_;
    std::vector<std::string> tags = buildinTags_;
    tags.push_back(patchTag);
    return tags;
}

PatchDownloader::Downloader PatchManager::CreateTagDownloader(const std::string& tag, int maxNumber, int retries) {
    return platform::bundles::ResourceDownloaderOperation::CreateByTags(
        platform::bundles::BundleSystem::GetDefaultPackage(), {tag}, maxNumber, retries);
}

PatchDownloader::Downloader PatchManager::CreateLocationsDownloader(const std::vector<std::string>& locations,
                                                                    int maxNumber, int retries) {
    return platform::bundles::ResourceDownloaderOperation::CreateByAssets(
        platform::bundles::BundleSystem::GetDefaultPackage(), locations, maxNumber, retries);
}

int64_t PatchManager::GetTotalDownloadBytes() {
    // Creates a downloader just to read its size; it is never begun.
    auto downloader = CreateTagDownloader(patchTag, downloadingMaxNumber, failedTryAgain);
    return downloader ? downloader->TotalDownloadBytes() : 0;
}

void PatchManager::BuildPatchDownloaders() {
    if (isDownloadersInit) return;
    // Set before building, so the pieces are made once and keep their done state across retries.
    // Load lists that arrive later get no piece.
    isDownloadersInit = true;
    if (PolicyUtil::IsGN())
        for (const auto& name : AssetManager::Load().GetDownloadList())
            patchDownloaders.push_back(
                std::make_shared<PatchDownloader>(PatchDownloaderType::Locations, AssetType::None, name));
    // The tag piece goes in last, and AdvancePatchRun follows this order.
    patchDownloaders.push_back(std::make_shared<PatchDownloader>(PatchDownloaderType::Tag, AssetType::None, patchTag));
}

void PatchManager::DownloadPatch(ResultCallback onResult, ProgressCallback onProgress, int maxNumber, int retries) {
    // A second call during a run is ignored, and its callbacks are neither stored nor called.
    if (isPatchDownloading) return;
    if (IsPatchAlready(AssetType::None)) {
        if (onResult) onResult(static_cast<int>(PatchDownloadResult::NoDownload));
        return;
    }
    BuildPatchDownloaders();
    resultCallback = std::move(onResult);
    progressCallback = std::move(onProgress);
    // Stored before the size query and the first piece, as both read these two members.
    downloadingMaxNumber = maxNumber;
    failedTryAgain = retries;
    // Set before the callback, so a DownloadPatch call made from inside it returns at once.
    isPatchDownloading = true;
    if (resultCallback) resultCallback(static_cast<int>(PatchDownloadResult::Downloading));
    // Each run counts from zero against what is still to fetch now, so a retry after a failure
    // starts its progress bar afresh.
    currentDownloadBytes_AllPatch = 0;
    totalDownloadBytes_AllPatch = GetTotalDownloadBytes();
    AdvancePatchRun();
}

void PatchManager::AdvancePatchRun() {
    for (auto& record : patchDownloaders) {
        if (record->isDone()) {
            // None stands for no single type, so such a piece finishes without an entry in the
            // list.
            if (record->assetType != AssetType::None &&
                std::find(downloadDoneAssetTypes.begin(), downloadDoneAssetTypes.end(), record->assetType) ==
                    downloadDoneAssetTypes.end())
                downloadDoneAssetTypes.push_back(record->assetType);
            continue;
        }
        // Starts one piece and leaves; its result calls back into this method for the next. The
        // callbacks hold a plain this, so the manager has to outlive the run.
        StartOnGlobalRoot(record->DownloadPatch(
            [this](int result, int64_t bytes, const std::string& error) { OnPatchResult(result, bytes, error); },
            [this](int64_t bytes, float speed) { OnPatchProgress(bytes, speed); }));
        return;
    }
    // Reached only when every piece is done. The running flag and saved mark are settled before
    // the callbacks, which may query either.
    isPatchDownloading = false;
    SetPatchAlready();
    // Copies: a callback may start another run.
    auto onResult = resultCallback;
    auto onProgress = progressCallback;
    const int64_t total = totalDownloadBytes_AllPatch;
    if (onResult) onResult(static_cast<int>(PatchDownloadResult::Completed));
    if (onProgress) onProgress(total, total, 0);
}

void PatchManager::OnPatchResult(int result, int64_t bytes, const std::string& error) {
    switch (static_cast<PatchDownloadResult>(result)) {
        case PatchDownloadResult::NoDownload:
        case PatchDownloadResult::Completed:
            // Bytes are zero for an empty piece. After a finished piece of 30 MB, 10 MB of the
            // next one show as 40 MB.
            currentDownloadBytes_AllPatch += bytes;
            AdvancePatchRun();
            return;
        case PatchDownloadResult::Failed: {
            // Ends the run but keeps finished pieces done, so the next DownloadPatch continues
            // with the one that failed.
            isPatchDownloading = false;
            auto onResult = resultCallback;
            if (onResult) onResult(result);
            std::string text = LoginLanguageManager::Instance().GetText(LoginTextKey::DownloadFailure);
            const auto at = text.find("{0}");
            // Length 3 is that of "{0}"; a text without it is sent without the error detail.
            if (at != std::string::npos) text.replace(at, 3, error);
            CSEventManager::Dispatch(CSEventType::OnPreLoginContent, text);
            return;
        }
        // Codes such as OutOfFreeSpace and Downloading are passed on while the piece is still in
        // flight, so the running flag stays set.
        default:
            if (resultCallback) resultCallback(result);
            return;
    }
}

void PatchManager::OnPatchProgress(int64_t bytes, float bytesPerSecond) {
    // Never past the total: the pieces count only what they fetch in this run.
    const int64_t total = totalDownloadBytes_AllPatch;
    // With 70 MB finished, 40 MB in the current piece and a total of 100 MB, the sum of 110 is cut
    // to 100.
    const int64_t current = std::min(bytes + currentDownloadBytes_AllPatch, total);
    if (progressCallback) progressCallback(current, total, bytesPerSecond);
    CSEventManager::Dispatch(
        CSEventType::OnPreLoginContent,
        FormatDownloadProgress(static_cast<float>(current) / 1048576.0f, static_cast<float>(total) / 1048576.0f));
    // A total of zero means nothing to fetch and shows as a full bar, which also avoids dividing
    // by zero.
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress,
                             total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f);
}

void PatchManager::PauseDownloadPatch() {
    for (auto& record : patchDownloaders)
        if (!record->isDone() && record->downloader) record->PauseDownloadPatch();
}

void PatchManager::ResumeDownloadPatch() {
    for (auto& record : patchDownloaders)
        if (!record->isDone() && record->downloader) record->ResumeDownloadPatch();
}

void PatchManager::DownloadLocations(std::string id, const std::vector<std::string>* locations,
                                     LocationResultCallback onResult, LocationProgressCallback onProgress,
                                     int maxNumber, int retries, const void* listIdentity) {
    // A missing list is only logged; the result callback is not called.
    if (!locations) {
        AssetHelper::LogError("【下载Locations失败】资源地址为空");
        return;
    }
    PatchDownloadResult result = PatchDownloadResult::NoDownload;
    if (!IsPatchAlready(AssetType::None)) {
        auto downloader = CreateLocationsDownloader(*locations, maxNumber, retries);
        if (downloader && downloader->TotalDownloadCount() > 0) {
            // An empty id is replaced by the list's address as a decimal number, so asking again
            // with the same list object finds the running download. A given listIdentity takes the
            // place of that address.
            if (id.empty()) id = std::to_string(reinterpret_cast<uintptr_t>(listIdentity ? listIdentity : locations));
            if (locationDownloaderDict.count(id)) {
                // The download already running keeps its own callbacks; the new caller gets just
                // one Downloading result, and the downloader made above is discarded.
                ResumeDownloadLocations(id);
                result = PatchDownloadResult::Downloading;
            } else if (FreeSpaceInMb() > reserveDiskSpace || !GameStarted()) {
                auto record =
                    std::make_shared<LocationDownloader>(id, std::move(downloader), *locations, std::move(onResult),
                                                         std::move(onProgress), maxNumber, retries);
                // Registered before the run starts, since Run unregisters the id when it ends.
                AddId(id, record);
                StartOnGlobalRoot(record->Run());
                // Must not fall through: the callbacks were moved into the record, which reports
                // the result itself.
                return;
            } else {
                // Low space stops a new download only once the game has started; before that it
                // goes ahead regardless.
                result = PatchDownloadResult::OutOfFreeSpace;
            }
        }
    }
    if (onResult) onResult(id, static_cast<int>(result));
}

void PatchManager::AddId(const std::string& id, std::shared_ptr<LocationDownloader> record) {
    if (locationDownloaderDict.count(id)) return;
    locationDownloaderDict[id] = record;
    locationDownloaderList.push_back(record);
    // Up to the limit the downloads run side by side. With a limit of 3, a fourth one pauses the
    // other three and goes first alone.
    if (static_cast<int>(locationDownloaderList.size()) <= downloadingMaxNumber) return;
    for (auto& other : locationDownloaderList)
        if (other != record && other->isDownloading) other->PauseDownload();
}

void PatchManager::RemoveId(const std::string& id) {
    auto it = locationDownloaderDict.find(id);
    if (it == locationDownloaderDict.end()) return;
    // Holds the record after the dictionary entry is erased; it is needed to find it in the list,
    // and the id passed in may belong to it.
    auto record = it->second;
    locationDownloaderDict.erase(it);
    locationDownloaderList.erase(std::remove(locationDownloaderList.begin(), locationDownloaderList.end(), record),
                                 locationDownloaderList.end());
    // The newest waiting download is resumed first.
    for (auto rit = locationDownloaderList.rbegin(); rit != locationDownloaderList.rend(); ++rit)
        if (!(*rit)->isDownloading) (*rit)->ResumeDownload();
}

void PatchManager::PauseDownloadLocations(const std::string& id) {
    if (id.empty()) {
        AssetHelper::LogError("【暂停下载Locations失败】Id空");
        return;
    }
    auto it = locationDownloaderDict.find(id);
    // An unknown id is ignored silently, as is a record whose downloader is already dropped.
    if (it != locationDownloaderDict.end() && it->second->downloader) it->second->PauseDownload();
}

void PatchManager::ResumeDownloadLocations(const std::string& id) {
    if (id.empty()) {
        AssetHelper::LogError("【恢复下载Locations失败】Id空");
        return;
    }
    auto it = locationDownloaderDict.find(id);
    if (it != locationDownloaderDict.end() && it->second->downloader) it->second->ResumeDownload();
}

void PatchManager::PauseAllDownloadLocations() {
    // Goes through the records directly, so the limit on simultaneous downloads plays no part here
    // or in the matching resume.
    for (auto& [id, record] : locationDownloaderDict)
        if (record->downloader) record->PauseDownload();
}

void PatchManager::ResumeAllDownloadLocations() {
    for (auto& [id, record] : locationDownloaderDict)
        if (record->downloader) record->ResumeDownload();
}

bool PatchManager::IsLocationExist(const std::string& location) {
    if (location.empty()) return false;
    // A location is present when a downloader made for it has nothing to fetch. It is never begun,
    // so both limits can be zero.
    auto downloader = CreateLocationsDownloader({location}, 0, 0);
    return downloader && downloader->TotalDownloadCount() == 0;
}

bool PatchManager::IsLocationsExist(const std::vector<std::string>* locations) {
    if (!locations) return false;
    // One downloader covers the whole list, so a single asset still to fetch makes the answer
    // false.
    auto downloader = CreateLocationsDownloader(*locations, 0, 0);
    return downloader && downloader->TotalDownloadCount() == 0;
}

}  // namespace KDV::Asset
