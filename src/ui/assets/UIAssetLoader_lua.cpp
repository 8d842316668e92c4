/*
 * Binds the loader base, its two loaders and the release marker as script classes, the base ahead
 * of the loaders that name it. Asset name and type come from the same field descriptions that the
 * templates use.
 */
#include "ui/assets/UIAssetLoader_lua.h"

#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Sprite.h"
#include "ui/assets/UIAssetLoader_Image.h"
#include "ui/assets/UIAssetLoader_RawImage.h"
#include "ui/assets/UIAssetRelease.h"

namespace KDV::Asset {

void BindUIAssetLoaders(platform::script::ScriptEnv& env) {
    using platform::engine::Component;
    platform::script::BindFields(env.BindClass<UIAssetLoader>("KDV.Asset.UIAssetLoader").Base<Component>());
    // Only the two static queries are added here; the described fields are bound on the base
    // class.
    env.BindClass<UIAssetLoader_Image>("KDV.Asset.UIAssetLoader_Image")
        .Base<UIAssetLoader>()
        .StaticFunction("GetTemporaryHashCode", [] { return UIAssetLoader_Image::GetTemporaryHashCode(); })
        .StaticFunction("IsDefaultSprite", [](std::shared_ptr<platform::uikit::Sprite> sprite) {
            return UIAssetLoader_Image::IsDefaultSprite(sprite);
        });
    // Adds nothing of its own to what the base offers.
    env.BindClass<UIAssetLoader_RawImage>("KDV.Asset.UIAssetLoader_RawImage").Base<UIAssetLoader>();
    platform::script::BindFields(env.BindClass<UIAssetRelease>("KDV.Asset.UIAssetRelease").Base<Component>());
}

}  // namespace KDV::Asset
