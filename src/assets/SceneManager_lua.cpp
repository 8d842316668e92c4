/*
 * Registers the load record and the scene manager with the script environment. A script makes a
 * record with New, fills its fields and hands it to LoadScene; the current scene name can be read
 * through a method or a property, both using the same getter.
 */
#include "assets/SceneManager_lua.h"

#include <memory>

#include "assets/SceneManager.h"
#include "core/events/Delegate_lua.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Scene {

void BindSceneManager(platform::script::ScriptEnv& env) {
    env.BindClass<LoadSceneData>("KDV.Scene.LoadSceneData")
        .StaticFunction("New", [] { return std::make_shared<LoadSceneData>(); })
        .Field("assetName", &LoadSceneData::assetName)
        .Field("finishCallback", &LoadSceneData::finishCallback)
        .Field("loadSceneMode", &LoadSceneData::loadSceneMode)
        .Field("contentCallback", &LoadSceneData::contentCallback)
        .Field("progressCallback", &LoadSceneData::progressCallback);
    env.BindClass<SceneManager>("KDV.Scene.SceneManager")
        .StaticFunction("Instance", []() -> SceneManager* { return &SceneManager::Instance(); })
        .Method("LoadScene",
                [](SceneManager* manager, LoadSceneData* data) {
                    // The record is copied, so later changes to it do not reach the running load.
                    // Without a manager or record the call does nothing.
                    if (manager && data) manager->LoadScene(*data);
                })
        .Method("GetCurrentSceneAssetName", &SceneManager::GetCurrentSceneAssetName)
        .Property("currentSceneAssetName", &SceneManager::GetCurrentSceneAssetName);
}

}  // namespace KDV::Scene
