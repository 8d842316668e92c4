#pragma once
#include <memory>
#include <string>
#include <vector>

#include "assets/caches/AA_Assets_GameObject.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::Asset {

// Instantiates a configured list of object templates under its own object, one after the
// other in list order, starting on its first frame; gives their assets back when destroyed.
// The chain stops at the first path that yields no template.
class SceneAssetLoader : public platform::engine::Component {
public:
    std::vector<std::string> mSceneAssetPaths;
    int mLoadIndex = -1;

    // The list is read by a hook that names what is wrong with it.
    template <class D>
    static void DescribeFields(D& d) {
        d.Field("mSceneAssetPaths", &SceneAssetLoader::mSceneAssetPaths,
                platform::engine::FieldUse::Template | platform::engine::FieldUse::Copy);
    }
    // Private to this component, not one of the asset manager's shared caches.
    std::unique_ptr<AA_Assets_GameObject> prefabLoader = std::make_unique<AA_Assets_GameObject>();

    void Start() override { LoadSceneAsset(); }
    void OnDestroy() override;

    void LoadSceneAsset();
    void LoadSceneAssetCallBack(platform::engine::SceneObject* copy);

    // Makes the component buildable from templates ("mSceneAssetPaths": [names]).
    static void RegisterTemplateType();
};

}  // namespace KDV::Asset
