#pragma once
#include <string>

#include "assets/AssetLoader.h"
#include "assets/AssetType.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::Asset {

// An object of an interface template that carries the asset name of its picture instead of
// the picture: the loader fetches it when the copy is created and gives it back when the copy
// is destroyed. Only UI_Sprite and UI_RenderTexture are acted on. The handle is the
// component's own (not one of the shared caches').
class UIAssetLoader : public platform::engine::Component {
public:
    std::string assetName;
    AssetType assetType = AssetType::None;
    AssetHandlePtr handle;

    // A copy loads its own picture: the handle is never carried over.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("assetName", &UIAssetLoader::assetName, Authored);
        d.Field("assetType", &UIAssetLoader::assetType, Authored);
    }

    void Awake() override { OnCreate(); }
    void OnDestroy() override { OnRelease(); }

protected:
    // Run at the component's creation.
    virtual void OnCreate() = 0;
    // Run when it is destroyed.
    virtual void OnRelease() = 0;
    // Gives the held handle back, if any.
    void ReleaseHandle();
    // Keeps the answer's handle unless the component has gone meanwhile, in which case the
    // handle is given back at once; answers whether the component is still there.
    template <class Self>
    static Self* TakeAsyncAnswer(const platform::engine::Ref<Self>& self, const AssetHandlePtr& answer) {
        Self* live = self.Get();
        if (!live || live->IsDestroying()) {
            ReleaseAssetHandle(answer);
            return nullptr;
        }
        live->KeepHandle(answer);
        return live;
    }
    void KeepHandle(const AssetHandlePtr& answer);
};

}  // namespace KDV::Asset
