#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/AssetLoader.h"
#include "assets/AssetType.h"
#include "assets/AsyncOperationStatus.h"
#include "assets/LanguageBridge.h"
#include "assets/caches/AA_Assets_Load.h"
#include "assets/patch/PolicyData.h"
#include "platform/engine/scene/Routine.h"

namespace KDV::Asset {

class AssetProcess;

// The bodies of the asset-process states. Each body is a routine the state routine waits for;
// a body with a callback reports through it exactly once (the short-space stop excepted).
class AssetProcessImpl {
public:
    using StatusCallback = std::function<void(AsyncOperationStatus)>;
    using PolicyCallback = std::function<void(AsyncOperationStatus, std::optional<PolicyData>)>;
    using VersionCallback = std::function<void(AsyncOperationStatus, std::optional<std::string>)>;
    using CountCallback = std::function<void(AsyncOperationStatus, int)>;
    // A load request: categories in the order they were added, each with its names.
    using LoadRequest = std::vector<std::pair<AssetType, std::vector<std::string>>>;

    static constexpr double kPolicyTimeoutSeconds = 60;
    // A strategy answer is a small record; anything longer is refused while it arrives.
    static constexpr size_t kPolicyAnswerMaxBytes = 1024 * 1024;
    static constexpr double kUpdateTimeoutSeconds = 60;
    static constexpr int kDownloadingMaxNumber = 10;
    static constexpr int kRequirePauseEvery = 50;

    int loadCountPerFrame = 15;
    float normalProcessRate = 0.5f;
    float requireLuasProcessRate = 0.5f;
    int maxRetryTimes = 1;
    LanguageBridge mLangBridge{"Json/TranslateList.json"};

    explicit AssetProcessImpl(AssetProcess& owner) : owner_(owner) {}

    platform::engine::Routine GetPolicy(std::string url, PolicyCallback callback);
    platform::engine::Routine InitAssetPackage(StatusCallback callback);
    platform::engine::Routine CheckBundlesCompleteness(StatusCallback callback);
    platform::engine::Routine UpdateStaticVersion(VersionCallback callback);
    platform::engine::Routine UpdatePatchManifest(std::string packageVersion, StatusCallback callback);
    platform::engine::Routine Download(CountCallback callback);
    platform::engine::Routine PreLoadAssets();
    // Reports Failed when a script raises an error while it is required.
    platform::engine::Routine RequireLuas(StatusCallback callback);
    platform::engine::Routine QuietLoadAssets();

    platform::engine::Routine DoLoadAssets(LoadRequest typeAssetNames, bool showProgress);
    void AddLoadCount(bool showProgress, int& curCount, int allCount);
    void OnPreLoginProcess(int curCount, int allCount);

    // Free storage in whole megabytes (the platform manager registers its query).
    static int GetFreeSpaceInMb();
    static void SetFreeSpaceQuery(std::function<int()> query) { freeSpaceQuery_ = std::move(query); }

private:
    // Loads one name of a category and hands it to the category's handler; false when the
    // category loads nothing. A load or handler that fails is logged; the asset still counts.
    bool LoadOne(AssetType type, const std::string& name);
    void OnLoadListCallback(const std::string& name, std::shared_ptr<AssetLoadListScriptableObject> list,
                            AssetHandlePtr handle);
    void OnLoadProtoCallback(const std::string& name, std::shared_ptr<platform::engine::TextAsset> text, bool isEncrypt,
                             AssetHandlePtr handle);
    void OnLoadJsonCallback(const std::string& name, std::shared_ptr<platform::engine::TextAsset> text,
                            AssetHandlePtr handle);
    platform::engine::Routine RunOnGlobalRoot(platform::engine::Routine routine);

    AssetProcess& owner_;
    std::vector<std::string> luaNamesToRequire_;
    static inline std::function<int()> freeSpaceQuery_;
};

}  // namespace KDV::Asset
