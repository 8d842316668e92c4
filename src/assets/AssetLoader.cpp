/*
 * Loads built-in resources directly and copies raw bundle files into the sandbox through a
 * routine. GetRawFilePath hands LoadRawFileAsync to StartOnRoot, which runs it on a component of
 * the global root, so the copy does not depend on the caller's own object. The outcome reaches the
 * caller through the callback, as a path or as an empty string for a refused request.
 */
#include "assets/AssetLoader.h"

#include <nlohmann/json.hpp>

#include "assets/AssetHelper.h"
#include "core/MonoSingletonRoot.h"
#include "platform/bundles/SafePath.h"
#include "platform/engine/scene/SceneObject.h"

namespace KDV::Asset {

namespace {
// Runs the loader's routines on the global root.
class AssetRoutineHost : public platform::engine::Component {};

std::string Fill(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}
}  // namespace

std::shared_ptr<platform::engine::AssetObject> AssetLoader::LoadResource(const std::string& path) {
    return platform::engine::Resources::Load(path);
}

// Null covers both cases: no JSON under the path, and JSON that FromJson rejects.
std::shared_ptr<AssetConfigScriptableObject> AssetLoader::LoadAssetConfig(const std::string& path) {
    auto j = platform::engine::Resources::LoadJson(path);
    return j ? AssetConfigScriptableObject::FromJson(*j) : nullptr;
}

// The Ref answers while the host lives. Once it is gone, the root is asked for an existing host
// before one is added, so repeated calls do not pile up components. Null when there is no root.
platform::engine::Component* AssetLoader::RoutineHost() {
    if (auto* host = host_.Get()) return host;
    auto* root = MonoSingletonRoot::Get();
    if (!root) return nullptr;
    auto* obj = root->sceneObject();
    auto* host = obj->GetComponent<AssetRoutineHost>();
    if (!host) host = obj->AddComponent<AssetRoutineHost>();
    host_ = host;
    return host;
}

// Without a root there is no host, and the routine is not started.
void AssetLoader::StartOnRoot(platform::engine::Routine routine) {
    if (auto* host = RoutineHost()) host->StartRoutine(std::move(routine));
}

void AssetLoader::GetRawFilePath(const std::string& assetName, PathCallback callback) {
    StartOnRoot(LoadRawFileAsync(assetName, std::move(callback)));
}

// Name and callback are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await.
platform::engine::Routine AssetLoader::LoadRawFileAsync(std::string assetName, PathCallback callback) {
    AssetHelper::Log(Fill("【开始原始文件加载】{0}", assetName));
    auto package = platform::bundles::BundleSystem::GetDefaultPackage();
    // The name comes from the scripts: it must name a file inside the sandbox, nothing else.
    if (!package || !package->IsInitialized() || !platform::bundles::SafePath::IsSafeName(assetName)) {
        AssetHelper::LogError("raw file refused: " + assetName);
        // The empty string is how a caller recognises a refusal, since an accepted request gets a
        // full path.
        if (callback) callback(std::string());
        co_return;
    }
    // The file keeps its asset name below the sandbox root, so the name "a/b.txt" ends up at
    // a/b.txt under that root.
    const std::string target = (package->sandbox().root() / assetName).lexically_normal().string();
    auto handle = package->LoadRawFileAsync(assetName, target);
    co_await platform::engine::WaitFor(handle);
    // The handle serves only for the wait, and the callback needs just the path, so it is released
    // first.
    handle->Release();
    if (callback) callback(target);
}

}  // namespace KDV::Asset
