#include "assets/SceneAssetLoader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/scene/Transform.h"

namespace KDV::Asset {

void SceneAssetLoader::LoadSceneAsset() {
    ++mLoadIndex;
    if (mLoadIndex >= static_cast<int>(mSceneAssetPaths.size())) return;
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
    if (prefabLoader) prefabLoader->ReleaseAll(false);
}

void SceneAssetLoader::RegisterTemplateType() {
    platform::engine::ComponentRegistry::Instance().Register<SceneAssetLoader>(
        "SceneAssetLoader", std::function<void(SceneAssetLoader&, const nlohmann::json&, platform::engine::TemplateContext&)>(
                                [](SceneAssetLoader& loader, const nlohmann::json& fields, platform::engine::TemplateContext&) {
                                    if (!fields.is_object() || !fields.contains("mSceneAssetPaths")) return;
                                    const auto& paths = fields["mSceneAssetPaths"];
                                    if (!paths.is_array()) throw platform::engine::TemplateError("field mSceneAssetPaths is not a list");
                                    for (const auto& p : paths) {
                                        if (!p.is_string()) throw platform::engine::TemplateError("field mSceneAssetPaths holds a non-text");
                                        loader.mSceneAssetPaths.push_back(p.get<std::string>());
                                    }
                                }));
}

}  // namespace KDV::Asset
