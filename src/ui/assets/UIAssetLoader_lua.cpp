#include "ui/assets/UIAssetLoader_lua.h"

#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Sprite.h"
#include "ui/assets/UIAssetLoader_Image.h"
#include "ui/assets/UIAssetLoader_RawImage.h"
#include "ui/assets/UIAssetRelease.h"

namespace KDV::Asset {

void BindUIAssetLoaders(platform::script::ScriptEnv& env) {
    using platform::engine::Component;
    env.BindClass<UIAssetLoader>("KDV.Asset.UIAssetLoader")
        .Base<Component>()
        .Field("assetName", &UIAssetLoader::assetName)
        .Field("assetType", &UIAssetLoader::assetType);
    env.BindClass<UIAssetLoader_Image>("KDV.Asset.UIAssetLoader_Image")
        .Base<UIAssetLoader>()
        .StaticFunction("GetTemporaryHashCode", [] { return UIAssetLoader_Image::GetTemporaryHashCode(); })
        .StaticFunction("IsDefaultSprite", [](std::shared_ptr<platform::uikit::Sprite> sprite) {
            return UIAssetLoader_Image::IsDefaultSprite(sprite);
        });
    env.BindClass<UIAssetLoader_RawImage>("KDV.Asset.UIAssetLoader_RawImage").Base<UIAssetLoader>();
    env.BindClass<UIAssetRelease>("KDV.Asset.UIAssetRelease")
        .Base<Component>()
        .Field("assetName", &UIAssetRelease::assetName)
        .Field("assetType", &UIAssetRelease::assetType);
}

}  // namespace KDV::Asset
