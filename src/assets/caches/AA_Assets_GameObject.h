/*
 * Caches object templates and makes a new scene object from the cached template for each request.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/AssetFactory.h"
#include "platform/bundles/TemplateAsset.h"

namespace KDV::Asset {

// Object templates; GetInstance/GetInstanceSync hand out new copies named like the template.
class AA_Assets_GameObject
    : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::TemplateAsset>, platform::bundles::TemplateAsset> {
public:
    using InstanceCallback = std::function<void(platform::engine::SceneObject*)>;
    AA_Assets_GameObject() = default;

    void GetInstance(const std::string& assetName, InstanceCallback callback = nullptr) {
        Get(assetName, [callback](std::shared_ptr<platform::bundles::TemplateAsset> tree) {
            // The callback runs only with a real copy. A missing or destroyed template ends the
            // request silently, which is what stops a SceneAssetLoader's chain.
            if (!tree || tree->IsDestroyed()) return;
            auto* copy = MakeCopy(*tree);
            if (copy && callback) callback(copy);
        });
    }
    platform::engine::SceneObject* GetInstanceSync(const std::string& assetName) {
        auto tree = GetSync(assetName);
        // GetSync already returns null for a destroyed template, so no further check is needed.
        return tree ? MakeCopy(*tree) : nullptr;
    }

private:
    static platform::engine::SceneObject* MakeCopy(const platform::bundles::TemplateAsset& tree) {
        auto* copy = tree.Instantiate(nullptr);
        // For a template named "UI/Box.prefab", SceneNameOf gives "Box", which is handed to
        // RootName.
        if (copy) copy->SetName(tree.tree().RootName(platform::bundles::AssetFactory::SceneNameOf(tree.name())));
        return copy;
    }
};

}  // namespace KDV::Asset
