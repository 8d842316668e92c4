/*
 * Builds scene objects from a list of asset names, one load at a time. Each finished load parents
 * its copy here and starts the next, so mLoadIndex points at the entry in progress.
 */
#include "assets/SceneAssetLoader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"

namespace KDV::Asset {

void SceneAssetLoader::LoadSceneAsset() {
    ++mLoadIndex;
    // With two paths the index runs 0, 1, 2 and the chain ends at 2; an empty list ends at 0.
    if (mLoadIndex >= static_cast<int>(mSceneAssetPaths.size())) return;
    // The answer may come after this component is gone. The Ref then yields null and the copy is
    // destroyed instead of staying in the scene unparented.
    platform::engine::Ref<SceneAssetLoader> self(this);
    prefabLoader->GetInstance(mSceneAssetPaths[static_cast<size_t>(mLoadIndex)],
                              [self](platform::engine::SceneObject* copy) {
                                  if (SceneAssetLoader* loader = self.Get()) loader->LoadSceneAssetCallBack(copy);
                                  else platform::engine::SceneObject::Destroy(copy);
                              });
}

void SceneAssetLoader::LoadSceneAssetCallBack(platform::engine::SceneObject* copy) {
    if (copy) copy->transform().SetParent(&transform(), false);
    LoadSceneAsset();
}

void SceneAssetLoader::OnDestroy() {
    // Entries made by GetInstance carry neither the preload nor the quiet-load mark, so false
    // still releases them.
    if (prefabLoader) prefabLoader->ReleaseAll(false);
}

void SceneAssetLoader::RegisterTemplateType() {
    using platform::engine::FieldList;
    FieldList<SceneAssetLoader>::Hooks hooks;
    hooks.Read("mSceneAssetPaths",
               [](SceneAssetLoader& loader, const nlohmann::json& paths, platform::engine::TemplateContext&) {
                   if (!paths.is_array()) throw platform::engine::TemplateError("field mSceneAssetPaths is not a list");
                   for (const auto& p : paths) {
                       if (!p.is_string())
                           throw platform::engine::TemplateError("field mSceneAssetPaths holds a non-text");
                       loader.mSceneAssetPaths.push_back(p.get<std::string>());
                   }
               });
    FieldList<SceneAssetLoader>::Register("SceneAssetLoader", {.hooks = std::move(hooks), .options = {}});
}

}  // namespace KDV::Asset
