/*
 * Runs a scene change as a routine: start the load, report progress frame by frame, activate the
 * scene, record its asset name, then call the finish callback. Each failure is logged and ends the
 * routine before the record changes.
 */
#include "assets/SceneManager.h"

#include "assets/AssetHelper.h"
#include "assets/GameGlobal.h"
#include "platform/bundles/AssetFactory.h"
#include "platform/bundles/BundleSystem.h"

namespace KDV::Scene {

using platform::engine::Engine;
using platform::engine::NextFrame;
using platform::engine::Routine;

std::string SceneManager::GetSceneName(const std::string& assetName) {
    return platform::bundles::AssetFactory::SceneNameOf(assetName);
}

void SceneManager::LoadScene(LoadSceneData data) {
    GameGlobal* root = GameGlobal::Instance();
    if (!root) {
        KDV::Asset::AssetHelper::LogError("【场景加载失败】" + data.assetName + " 没有根节点");
        return;
    }
    root->StartRoutine(LoadSceneRoutine(std::move(data)));
}

// Taking the record by value keeps it in the routine's own frame across suspensions; a reference
// could dangle once LoadScene has returned.
Routine SceneManager::LoadSceneRoutine(LoadSceneData data) {
    auto package = platform::bundles::BundleSystem::GetDefaultPackage();
    if (!package) {
        KDV::Asset::AssetHelper::LogError("【场景加载失败】" + data.assetName + " 没有资源包");
        co_return;
    }
    auto handle = package->LoadSceneAsync(data.assetName, data.loadSceneMode, true, kLoadPriority);
    // A handle that is done at once skips the loop, so the progress callback may never run.
    while (!handle->IsDone()) {
        co_await NextFrame{};
        if (data.progressCallback) data.progressCallback(handle->Progress());
    }
    // A failed load must not pass for a finished one, even when an older scene of the same
    // name is still loaded.
    if (handle->Status() != platform::bundles::EOperationStatus::Succeed) {
        KDV::Asset::AssetHelper::LogError("【场景加载失败】" + data.assetName + " " + handle->LastError());
        co_return;
    }
    Engine& engine = Engine::Current();
    const std::string sceneName = GetSceneName(data.assetName);
    if (!engine.SetActiveScene(engine.GetSceneByName(sceneName))) {
        KDV::Asset::AssetHelper::LogError("【场景加载失败】" + data.assetName + " 没有场景 " + sceneName);
        co_return;
    }
    // Set before the callback, so that a script asking for the current scene there gets the new
    // one.
    currentSceneAssetName = data.assetName;
    if (data.finishCallback) data.finishCallback();
}

}  // namespace KDV::Scene
