#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundles/AssetHandle.h"
#include "platform/bundles/BundleArchive.h"
#include "platform/bundles/BundleServices.h"
#include "platform/bundles/PackageManifest.h"
#include "platform/bundles/RawFileHandle.h"
#include "platform/bundles/SandboxCache.h"
#include "platform/bundles/SceneHandle.h"
#include "platform/engine/Engine.h"

namespace platform::bundles {

// Offline: the built-in folder only. Host: the built-in folder, the sandbox cache and a
// server (main host with fallback) the downloaders take files from.
enum class EPlayMode { OfflinePlayMode, HostPlayMode };

struct InitializeParameters {
    EPlayMode playMode = EPlayMode::OfflinePlayMode;
    std::string buildinRoot;  // the package's folder in the built-in data folder
    std::string sandboxRoot;  // the package's download folder
    std::shared_ptr<IDecryptionServices> decryptionServices;
    std::shared_ptr<IQueryServices> buildinQueryServices;
    std::shared_ptr<IRemoteServices> remoteServices;
};

// One asset package: its manifest, opened bundles and loaded assets. Main thread only.
// Asynchronous operations finish in a later frame, run by an engine ticker.
class ResourcePackage : public std::enable_shared_from_this<ResourcePackage> {
public:
    explicit ResourcePackage(std::string packageName);
    ~ResourcePackage();
    ResourcePackage(const ResourcePackage&) = delete;
    ResourcePackage& operator=(const ResourcePackage&) = delete;

    const std::string& PackageName() const { return packageName_; }

    // Reads the version file and manifest (host mode: the sandbox's when it has them and they
    // are sound, else the built-in ones). The handle is done in a later frame.
    std::shared_ptr<HandleBase> InitializeAsync(InitializeParameters parameters);
    bool Initialize(InitializeParameters parameters, std::string* error);
    bool IsInitialized() const { return manifest_.has_value(); }
    const InitializeParameters& parameters() const { return parameters_; }
    std::string GetPackageVersion() const { return manifest_ ? manifest_->packageVersion : std::string(); }
    const PackageManifest* manifest() const { return manifest_ ? &*manifest_ : nullptr; }
    // The remote side puts an updated manifest in force (after its bundles are cached).
    void ActivateManifest(PackageManifest manifest);
    SandboxCache& sandbox() { return *sandbox_; }
    void ClearSandbox();

    // Loads by asset name. A missing asset or bundle gives a failed handle, never an exception.
    std::shared_ptr<AssetHandle> LoadAssetSync(const std::string& assetName);
    std::shared_ptr<AssetHandle> LoadAssetAsync(const std::string& assetName);
    std::shared_ptr<SceneHandle> LoadSceneAsync(const std::string& assetName,
                                                engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                                                bool activateOnLoad = true, int priority = 100);
    // Copies the raw bytes of an asset to `targetPath`, which must lie inside the sandbox.
    std::shared_ptr<RawFileHandle> LoadRawFileAsync(const std::string& assetName, const std::string& targetPath);
    // Unloads every asset no handle holds and closes the bundles nothing uses; answers the
    // number of assets unloaded.
    int UnloadUnusedAssets();

    bool CheckLocationValid(const std::string& assetName) const;
    // Where a bundle would be opened from; nothing when it is neither cached nor built in.
    std::optional<std::filesystem::path> BundleLocation(const BundleInfo& info, std::string* error) const;

    // For tests and the handles.
    int LiveHandleCount() const { return liveHandles_; }
    int LoadedAssetCount() const { return static_cast<int>(assets_.size()); }
    int OpenBundleCount() const { return static_cast<int>(bundles_.size()); }
    bool IsBundleOpen(const std::string& bundleName) const { return bundles_.count(bundleName) != 0; }
    void CountHandle(int delta) { liveHandles_ += delta; }
    void ReleaseAssetReference(const std::string& assetName);

private:
    struct OpenBundle {
        std::unique_ptr<BundleArchive> archive;
        int refs = 0;
    };
    struct LoadedAsset {
        std::shared_ptr<engine::AssetObject> object;
        std::vector<std::string> bundles;  // the bundle and its dependencies, each referenced once
        int refs = 0;
    };
    struct Pending {
        int64_t frame;
        std::function<void()> run;
    };

    // Reads the version file and manifest of a folder; false (and `error`) when refused.
    bool ReadManifestFrom(const std::filesystem::path& folder, std::string* error);
    // Fills the handle; answers whether it took a reference. `bytes`: the entry, already read.
    void LoadInto(AssetHandle& handle, std::optional<std::string> bytes = std::nullopt);
    bool OpenBundleChain(const std::string& bundleName, std::vector<std::string>& opened, std::string* error);
    bool OpenOneBundle(const BundleInfo& info, std::string* error);
    void ReleaseBundle(const std::string& bundleName);
    std::optional<std::string> ReadEntry(const AssetInfo& info, std::string* error);
    void Defer(std::function<void()> run);
    // Defer for an asynchronous load. What would hold up the frame is done off the main thread
    // first: the cached bundles of the chain not yet checked in this run are hashed (`run` then
    // finds them checked), and with `readEntry` the entry of a big bundle is read (`run` gets
    // its bytes).
    using AsyncRun = std::function<void(std::optional<std::string> bytes)>;
    void DeferAsync(const std::string& assetName, bool readEntry, AsyncRun run);
    static void RunGuarded(const std::function<void()>& run);
    void Tick();
    void EnsureTicker();

    std::string packageName_;
    InitializeParameters parameters_;
    std::optional<PackageManifest> manifest_;
    std::unique_ptr<SandboxCache> sandbox_;
    std::map<std::string, OpenBundle> bundles_;
    std::map<std::string, LoadedAsset> assets_;
    std::vector<Pending> pending_;
    int liveHandles_ = 0;
    engine::Engine* tickerEngine_ = nullptr;
    int tickerId_ = 0;
};

}  // namespace platform::bundles
