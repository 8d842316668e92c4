/*
 * Loads assets, scenes and raw files of one package: the manifest turns a name into a bundle, the
 * bundle is opened with its dependencies and the entry is read from it. Asynchronous calls return
 * a handle at once and queue the work, which the ticker or a message posted by a worker later runs
 * on the main thread. References are counted on two levels, handles on assets and assets on
 * bundles. A release merely counts down; UnloadUnusedAssets does the closing. Loads fail until
 * Initialize or ActivateManifest has set manifest_.
 */
#include "platform/bundles/ResourcePackage.h"
#include "platform/engine/io/FileText.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/bundles/AssetFactory.h"
#include "platform/bundles/AssetTypes.h"
#include "platform/bundles/FileDigest.h"
#include "platform/bundles/SafePath.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/ThreadPool.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::bundles {

namespace fs = std::filesystem;

namespace {
std::optional<std::string> ReadFile(const fs::path& file) { return platform::engine::ReadFileText(file); }

// Cuts blanks and line ends from both ends: " 1.2\r\n" gives "1.2". Text of blanks alone gives an
// empty string.
std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

int64_t CurrentFrame() { return engine::Engine::HasCurrent() ? engine::Engine::Current().time().frameCount : 0; }

// A handle the package answers at once: created, filled and returned.
template <class H>
std::shared_ptr<H> FailedHandle(std::shared_ptr<H> h, const std::string& error) {
    h->Fail(error);
    return h;
}
}  // namespace

ResourcePackage::ResourcePackage(std::string packageName) : packageName_(std::move(packageName)) {}

ResourcePackage::~ResourcePackage() {
    // The engine may be gone or replaced by now, so the stored pointer is compared with the
    // current engine before it is used.
    if (tickerEngine_ && engine::Engine::HasCurrent() && &engine::Engine::Current() == tickerEngine_)
        tickerEngine_->RemoveTicker(tickerId_);
    // Handles may share these objects and outlive the package, so the objects are told that they
    // are unloaded.
    for (auto& [name, asset] : assets_) asset.object->MarkUnloaded();
}

void ResourcePackage::EnsureTicker() {
    // Registers once. Without an engine nothing is stored, so the next call tries again.
    if (tickerEngine_ || !engine::Engine::HasCurrent()) return;
    tickerEngine_ = &engine::Engine::Current();
    // The ticker holds the package weakly, or the engine would keep it alive. weak_from_this needs
    // an owning shared_ptr, so this cannot move into the constructor.
    std::weak_ptr<ResourcePackage> weak = weak_from_this();
    tickerId_ = tickerEngine_->AddTicker([weak] {
        if (auto self = weak.lock()) self->Tick();
    });
}

// Stamps the work with the current frame. Queued in frame 10, it is held back by a tick of frame
// 10 and run by one of frame 11.
void ResourcePackage::Defer(std::function<void()> run) {
    EnsureTicker();
    pending_.push_back({CurrentFrame(), std::move(run)});
}

void ResourcePackage::Tick() {
    const int64_t frame = CurrentFrame();
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto& p : pending_) (p.frame < frame ? ready : later).push_back(std::move(p));
    // pending_ is settled before anything runs, because a callback may call Defer and push into
    // it, as the scene load does. Such new work waits for a later frame.
    pending_ = std::move(later);
    for (auto& p : ready) RunGuarded(p.run);
}

// Keeps an exception of one operation from stopping the others that are ready in the same tick.
void ResourcePackage::RunGuarded(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        engine::EngineLog::Exception(std::string("asset operation failed: ") + e.what());
    }
}

namespace {
// Bundles from this size on have their entry read off the main thread by an asynchronous load.
constexpr int64_t kReadOffThreadFrom = 1 << 20;

// A cached bundle file to hash off the main thread, and what was found.
struct ContentCheckJob {
    std::string bundleName;
    std::string fileName;
    fs::path path;
    std::optional<SandboxCache::FileStamp> stamp;
    std::string expected;  // the manifest's hash
    std::string sha256;
};

// The entry of an asynchronous load, read off the main thread from an archive of its own.
struct EntryReadJob {
    fs::path file;
    uint64_t offset = 0;
    std::string assetName;
    // Stays empty when the read was skipped or failed; the load then reads the entry itself on the
    // main thread.
    std::optional<std::string> bytes;
};

// Carries copies of what the worker needs, so that Run touches no state of the package. It is
// moved to the worker and back with its results.
struct AsyncPrepare {
    std::vector<ContentCheckJob> checks;
    std::optional<EntryReadJob> read;

    // On a worker thread.
    void Run() {
        // Stays true when there is nothing to check, so a bundle without pending checks is still
        // read.
        bool allMatch = true;
        for (auto& check : checks) {
            check.stamp = SandboxCache::StampOf(check.path);  // before the bytes are read
            check.sha256 = FileDigest::Sha256HexOfFile(check.path).value_or(std::string());
            allMatch = allMatch && check.stamp && check.sha256 == check.expected;
        }
        // One mismatch in the chain drops the read, so no bytes from it are passed on. The main
        // thread then meets the mismatch in VerifyContent and fails the load.
        if (!read || !allMatch) return;
        // A failure here is left to the main thread's open, which reports it.
        if (auto archive = BundleArchive::Open(read->file, read->offset, nullptr))
            read->bytes = archive->Read(read->assetName, nullptr);
    }
};
}  // namespace

// Collects the jobs on the main thread, runs them on a worker and posts back to the main thread,
// where the hashes are noted before `run` is called. With no job to do it falls back to Defer.
void ResourcePackage::DeferAsync(const std::string& assetName, bool readEntry, AsyncRun run) {
    const AssetInfo* asset = manifest_ ? manifest_->FindAsset(assetName) : nullptr;
    AsyncPrepare prepare;
    // An asset already in assets_ needs no preparation: LoadInto can hand out the loaded object.
    if (asset && sandbox_ && !assets_.count(assetName)) {
        for (const BundleInfo* info : manifest_->DependencyChain({asset->bundleName})) {
            // An open bundle is not opened again by OpenBundleChain, so it needs no hash.
            if (bundles_.count(info->bundleName)) continue;
            const auto location = BundleLocation(*info, nullptr);
            if (location && location->parent_path() == sandbox_->CacheFolder() && sandbox_->NeedsContentCheck(*info))
                prepare.checks.push_back({info->bundleName, info->fileName, *location, std::nullopt, info->sha256, {}});
        }
        const BundleInfo* own = manifest_->FindBundle(asset->bundleName);
        const auto location = own ? BundleLocation(*own, nullptr) : std::nullopt;
        // The size is that of the whole bundle, not of the entry: from 1048576 bytes on the worker
        // reads, below that the main thread does. An encrypted bundle also needs the service that
        // gives its offset.
        if (readEntry && location && own->fileSize >= kReadOffThreadFrom &&
            (!own->encrypted || parameters_.decryptionServices)) {
            try {
                // The service is asked here, on the main thread; the worker gets the plain number.
                const uint64_t offset =
                    own->encrypted
                        ? parameters_.decryptionServices->LoadFromFileOffset({own->bundleName, location->string()})
                        : 0;
                prepare.read = EntryReadJob{*location, offset, assetName, std::nullopt};
            } catch (const std::exception&) {
                // The main thread's open reports the decryption failure.
            }
        }
    }
    if ((prepare.checks.empty() && !prepare.read) || !engine::Engine::HasCurrent())
        return Defer([run = std::move(run)] { run(std::nullopt); });
    EnsureTicker();
    engine::Engine& engine = engine::Engine::Current();
    // The package may be destroyed while the worker is busy. It is locked again in the posted
    // step, which does nothing if it is gone.
    std::weak_ptr<ResourcePackage> weak = weak_from_this();
    // The engine joins its workers before it goes, so the job may post back to it.
    engine.threadPool().Submit([&engine, weak, prepare = std::move(prepare), run = std::move(run)]() mutable {
        prepare.Run();
        engine.PostToMainThread([weak, prepare = std::move(prepare), run = std::move(run)]() mutable {
            auto self = weak.lock();
            if (!self) return;
            for (const auto& check : prepare.checks) {
                // The manifest may have been replaced meanwhile. A hash is noted only if the
                // bundle still has the file name that was hashed.
                const BundleInfo* info = self->manifest_ ? self->manifest_->FindBundle(check.bundleName) : nullptr;
                if (info && info->fileName == check.fileName && check.stamp)
                    self->sandbox_->NoteContentHash(*info, *check.stamp, check.sha256);
            }
            std::optional<std::string> bytes = prepare.read ? std::move(prepare.read->bytes) : std::nullopt;
            RunGuarded([&] { run(std::move(bytes)); });
        });
    });
}

// ---- initialisation ----------------------------------------------------------------------

bool ResourcePackage::Initialize(InitializeParameters parameters, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // An empty root gets a default per package: for a package "Main" it is Bundles/Main below the
    // persistent data folder, or below the working folder without an engine.
    if (parameters.sandboxRoot.empty()) {
        const std::string base =
            engine::Engine::HasCurrent() ? engine::Engine::Current().application().persistentDataPath : ".";
        parameters.sandboxRoot = (fs::path(base) / "Bundles" / packageName_).string();
    }
    parameters_ = std::move(parameters);
    sandbox_ = std::make_unique<SandboxCache>(parameters_.sandboxRoot);
    EnsureTicker();

    const std::string versionFile = PackageManifest::VersionFileName(packageName_);
    if (!SafePath::IsSafeName(versionFile)) return fail("invalid package name: " + packageName_);
    std::string why;
    // Only host mode looks at a downloaded manifest, and a refused one falls through to the
    // built-in folder. If that is refused too, the caller gets the reason of the built-in one.
    if (parameters_.playMode == EPlayMode::HostPlayMode && fs::exists(sandbox_->root() / versionFile)) {
        if (ReadManifestFrom(sandbox_->root(), &why)) return true;
        // A manifest this client refuses (kept by an earlier one) must not stop every later start.
        engine::EngineLog::Error("package " + packageName_ + ": the downloaded manifest is refused (" + why +
                                 "), the built-in one is used");
    }
    if (ReadManifestFrom(parameters_.buildinRoot, &why)) return true;
    return fail(why);
}

// Works in two steps: the version file names the version, and the version names the manifest file.
// manifest_ is assigned last, so a refusal at any step leaves the manifest in force untouched.
bool ResourcePackage::ReadManifestFrom(const fs::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const std::string versionFile = PackageManifest::VersionFileName(packageName_);
    const auto version = ReadFile(folder / versionFile);
    if (!version) return fail("package version file missing: " + versionFile);
    const std::string manifestName = PackageManifest::ManifestFileName(packageName_, Trim(*version));
    // The version is text from a file and becomes part of a file name. IsSafeName allows '/', so
    // it is refused here to keep the manifest directly in the folder.
    if (!SafePath::IsSafeName(manifestName) || manifestName.find('/') != std::string::npos)
        return fail("invalid package version: " + Trim(*version));
    const auto text = ReadFile(folder / manifestName);
    if (!text) return fail("package manifest missing: " + manifestName);
    std::string why;
    auto manifest = PackageManifest::Parse(*text, &why);
    if (!manifest) return fail(why);
    if (manifest->packageName != packageName_) return fail("manifest of another package: " + manifest->packageName);
    manifest_ = std::move(*manifest);
    return true;
}

std::shared_ptr<HandleBase> ResourcePackage::InitializeAsync(InitializeParameters parameters) {
    struct InitHandle : HandleBase {
        using HandleBase::HandleBase;
    };
    auto handle = std::make_shared<InitHandle>(weak_from_this());
    handle->SetProcessing();
    // The plain `this` holds because the queue belongs to the package and Tick runs while the
    // ticker's callback owns a shared_ptr to it.
    Defer([this, handle, parameters = std::move(parameters)]() mutable {
        std::string error;
        if (Initialize(std::move(parameters), &error)) handle->Succeed();
        else handle->Fail(error);
    });
    return handle;
}

// Replaces the manifest alone: open bundles and loaded assets stay as they are, and later lookups
// use the new one.
void ResourcePackage::ActivateManifest(PackageManifest manifest) {
    manifest.Reindex();
    manifest_ = std::move(manifest);
}

// Removes downloaded manifests along with the cached bundles, since Clear empties the whole root.
// The manifest in memory stays in force.
void ResourcePackage::ClearSandbox() {
    if (sandbox_) sandbox_->Clear();
}

// ---- locations and bundles -----------------------------------------------------------------

std::optional<fs::path> ResourcePackage::BundleLocation(const BundleInfo& info, std::string* error) const {
    // In host mode a cached copy wins over the shipped one. IsVerified compares the record and the
    // file size; the content is checked later, in OpenOneBundle.
    if (parameters_.playMode == EPlayMode::HostPlayMode && sandbox_ && sandbox_->IsVerified(info))
        return sandbox_->PathOf(info);
    // The list of shipped files is asked first: it answers from memory, the disk does not.
    bool shipped =
        !parameters_.buildinQueryServices || parameters_.buildinQueryServices->QueryStreamingAssets(info.fileName);
    // Without a query service every file counts as shipped, and the disk decides.
    const auto buildin = shipped ? SafePath::Resolve(parameters_.buildinRoot, info.fileName) : std::nullopt;
    if (buildin && fs::exists(*buildin)) return buildin;
    if (error)
        *error = parameters_.playMode == EPlayMode::HostPlayMode
                     ? "bundle not cached, needs download: " + info.fileName
                     : "bundle not in the built-in folder: " + info.fileName;
    return std::nullopt;
}

// Asks the manifest alone; true does not mean that the bundle is on disk.
bool ResourcePackage::CheckLocationValid(const std::string& assetName) const {
    return manifest_ && manifest_->FindAsset(assetName) != nullptr;
}

// Opens the archive but takes no reference: the entry starts with refs 0 and OpenBundleChain
// counts it up.
bool ResourcePackage::OpenOneBundle(const BundleInfo& info, std::string* error) {
    const auto location = BundleLocation(info, error);
    if (!location) return false;
    // Cached files lie directly in CacheFolder, so the parent folder tells them from built-in
    // ones, which are not hashed. A hash noted by DeferAsync spares this check from reading the
    // file again.
    if (sandbox_ && location->parent_path() == sandbox_->CacheFolder() && !sandbox_->VerifyContent(info, error))
        return false;
    uint64_t offset = 0;
    if (info.encrypted) {
        if (!parameters_.decryptionServices) {
            if (error) *error = "no decryption service for encrypted bundle " + info.bundleName;
            return false;
        }
        try {
            offset = parameters_.decryptionServices->LoadFromFileOffset({info.bundleName, location->string()});
        } catch (const std::exception& e) {
            if (error) *error = "decryption of bundle " + info.bundleName + " failed: " + e.what();
            return false;
        }
    }
    auto archive = BundleArchive::Open(*location, offset, error);
    if (!archive) return false;
    bundles_[info.bundleName].archive = std::move(archive);
    return true;
}

bool ResourcePackage::OpenBundleChain(const std::string& bundleName, std::vector<std::string>& opened,
                                      std::string* error) {
    // Takes one reference on each bundle of the chain, or none on failure. `opened` must come in
    // empty, as a failure releases whatever it lists. manifest_ must be set.
    const auto chain = manifest_->DependencyChain({bundleName});
    if (chain.empty()) {
        if (error) *error = "bundle missing in manifest: " + bundleName;
        return false;
    }
    for (const BundleInfo* info : chain) {
        const std::string& name = info->bundleName;
        if (!bundles_.count(name) && !OpenOneBundle(*info, error)) {
            // If the second of two bundles fails, the first goes from 1 back to its former 0. Its
            // archive stays open until UnloadUnusedAssets.
            for (const auto& o : opened) ReleaseBundle(o);
            opened.clear();
            return false;
        }
        ++bundles_[name].refs;
        opened.push_back(name);
    }
    return true;
}

// Leaves the archive open at 0, so a load before the next UnloadUnusedAssets can use it again.
void ResourcePackage::ReleaseBundle(const std::string& bundleName) {
    auto it = bundles_.find(bundleName);
    if (it != bundles_.end() && it->second.refs > 0) --it->second.refs;
}

std::optional<std::string> ResourcePackage::ReadEntry(const AssetInfo& info, std::string* error) {
    auto it = bundles_.find(info.bundleName);
    if (it == bundles_.end() || !it->second.archive) {
        if (error) *error = "bundle not open: " + info.bundleName;
        return std::nullopt;
    }
    return it->second.archive->Read(info.assetName, error);
}

// ---- loads ---------------------------------------------------------------------------------

void ResourcePackage::LoadInto(AssetHandle& handle, std::optional<std::string> bytes) {
    const std::string& name = handle.assetName();
    if (!SafePath::IsSafeName(name)) return handle.Fail("invalid asset name: " + name);
    if (!manifest_) return handle.Fail("package not initialised: " + packageName_);
    const AssetInfo* info = manifest_->FindAsset(name);
    if (!info) return handle.Fail("asset not found: " + name);
    auto found = assets_.find(name);
    // A loaded asset is shared: it gets one more reference, no bundle is touched and any `bytes`
    // passed in are dropped.
    if (found != assets_.end() && !found->second.object->IsDestroyed()) {
        ++found->second.refs;
        handle.SetAsset(found->second.object, true);
        return handle.Succeed();
    }
    std::string error;
    std::vector<std::string> opened;
    // The chain is opened even when `bytes` came from the worker, as the asset must hold its
    // references.
    if (!OpenBundleChain(info->bundleName, opened, &error)) return handle.Fail(error);
    if (!bytes) bytes = ReadEntry(*info, &error);
    auto object = bytes ? AssetFactory::Create(name, info->kind, std::move(*bytes), &error) : nullptr;
    if (!object) {
        // The chain was opened for this asset alone, so its references go back when no object
        // comes of it.
        for (const auto& o : opened) ReleaseBundle(o);
        return handle.Fail(error);
    }
    // The count of 1 belongs to this handle. The bundle names are kept so that unloading can
    // release exactly what was taken here.
    assets_[name] = LoadedAsset{object, std::move(opened), 1};
    handle.SetAsset(std::move(object), true);
    handle.Succeed();
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetSync(const std::string& assetName) {
    auto handle = std::make_shared<AssetHandle>(weak_from_this(), assetName);
    LoadInto(*handle);
    return handle;
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetAsync(const std::string& assetName) {
    auto handle = std::make_shared<AssetHandle>(weak_from_this(), assetName);
    handle->SetProcessing();
    // Held weakly, so a caller who drops the handle cancels the load.
    std::weak_ptr<AssetHandle> weak = handle;
    DeferAsync(assetName, true, [this, weak](std::optional<std::string> bytes) {
        auto h = weak.lock();
        if (!h) return;
        // A handle released while waiting must not load: it would take a reference after its
        // release.
        if (!h->IsValid()) return h->Fail("released before the load finished");
        LoadInto(*h, std::move(bytes));
    });
    return handle;
}

// Only counts down; at 0 the object stays loaded until UnloadUnusedAssets and can be handed out
// again.
void ResourcePackage::ReleaseAssetReference(const std::string& assetName) {
    auto it = assets_.find(assetName);
    if (it != assets_.end() && it->second.refs > 0) --it->second.refs;
}

int ResourcePackage::UnloadUnusedAssets() {
    int unloaded = 0;
    // Assets go first because their removal frees the bundles. A bundle held by one unused asset
    // drops from 1 to 0 here and is erased by the second loop; in the other order it would stay
    // open until the next call.
    for (auto it = assets_.begin(); it != assets_.end();) {
        if (it->second.refs > 0) {
            ++it;
            continue;
        }
        it->second.object->MarkUnloaded();
        for (const auto& b : it->second.bundles) ReleaseBundle(b);
        it = assets_.erase(it);
        ++unloaded;
    }
    for (auto it = bundles_.begin(); it != bundles_.end();)
        it = it->second.refs == 0 ? bundles_.erase(it) : std::next(it);
    return unloaded;
}

// ---- scenes and raw files ------------------------------------------------------------------

std::shared_ptr<SceneHandle> ResourcePackage::LoadSceneAsync(const std::string& assetName, engine::LoadSceneMode mode,
                                                             bool /*activateOnLoad*/, int /*priority*/) {
    auto handle = std::make_shared<SceneHandle>(weak_from_this());
    handle->SetProcessing();
    std::weak_ptr<SceneHandle> weak = handle;
    // Asks for no early read of the entry, so just the hashing goes to the worker; LoadAssetSync
    // reads the scene.
    DeferAsync(assetName, false, [this, weak, assetName, mode](std::optional<std::string>) {
        auto h = weak.lock();
        if (!h) return;
        auto assetHandle = LoadAssetSync(assetName);
        auto* sceneAsset = assetHandle->GetAssetObject<SceneAsset>();
        if (!sceneAsset) {
            // An empty error means that the load worked but the asset is of another kind.
            const std::string error =
                assetHandle->LastError().empty() ? "not a scene: " + assetName : assetHandle->LastError();
            assetHandle->Release();
            return h->Fail(error);
        }
        h->SetProgress(0.9f);
        // The scene itself is built in the next frame, as a real load activates it.
        Defer([h, assetHandle, mode] {
            // Fetched anew, since a frame has passed and the asset may have been unloaded in
            // between.
            auto* asset = assetHandle->GetAssetObject<SceneAsset>();
            if (!asset || !engine::Engine::HasCurrent()) {
                assetHandle->Release();
                return h->Fail("scene unloaded before activation");
            }
            auto& eng = engine::Engine::Current();
            // The builder captures copies, so it does not depend on the asset, whose reference is
            // given back below.
            const nlohmann::json roots = asset->roots();
            const std::string loadedName = asset->name();
            eng.RegisterScene(asset->sceneName(), [roots, loadedName](engine::Scene&) {
                for (const auto& root : roots)
                    if (auto tree = engine::Template::FromJson(root, loadedName)) tree->Instantiate();
            });
            // The engine makes every loaded scene the active one; callers always ask for that.
            engine::Scene* scene = eng.LoadScene(asset->sceneName(), mode);
            h->SetScene(scene, asset->sceneName());
            assetHandle->Release();
            if (scene) h->Succeed();
            else h->Fail("scene could not be built: " + asset->sceneName());
        });
    });
    return handle;
}

std::shared_ptr<RawFileHandle> ResourcePackage::LoadRawFileAsync(const std::string& assetName,
                                                                 const std::string& targetPath) {
    auto handle = std::make_shared<RawFileHandle>(weak_from_this());
    handle->SetTargetPath(targetPath);
    // Checked before anything is queued, so a bad target or name gives a failed handle at once.
    if (!sandbox_ || !SafePath::IsUnder(sandbox_->root(), targetPath) || !SafePath::IsSafeName(assetName))
        return FailedHandle(handle, "raw file target outside the sandbox: " + targetPath);
    handle->SetProcessing();
    std::weak_ptr<RawFileHandle> weak = handle;
    DeferAsync(assetName, true, [this, weak, assetName](std::optional<std::string> bytes) {
        auto h = weak.lock();
        if (!h) return;
        // Looked up when the work runs, not when it was queued, as the manifest may have changed
        // since.
        const AssetInfo* info = manifest_ ? manifest_->FindAsset(assetName) : nullptr;
        if (!info) return h->Fail("asset not found: " + assetName);
        std::string error;
        std::vector<std::string> opened;
        if (!OpenBundleChain(info->bundleName, opened, &error)) return h->Fail(error);
        if (!bytes) bytes = ReadEntry(*info, &error);
        // The bytes are in memory now, so the references go back whether the read worked or not.
        for (const auto& o : opened) ReleaseBundle(o);
        if (!bytes) return h->Fail(error);
        const fs::path target = fs::absolute(h->targetPath()).lexically_normal();
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // Written beside the target and then renamed, so a half-written file does not appear under
        // the final name: "a.bin" is first "a.bin.tmp".
        const fs::path tmp = target.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
            // The flush also reports a failed open or write. The block closes the stream before
            // the rename.
            if (!out.flush()) return h->Fail("cannot write " + target.filename().string());
        }
        fs::rename(tmp, target, ec);
        if (ec) return h->Fail("cannot write " + target.filename().string() + ": " + ec.message());
        h->Succeed();
    });
    return handle;
}

}  // namespace platform::bundles
