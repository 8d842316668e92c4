/*
 * Fills the object's image with the sprite named by assetName, either within the creation call or
 * through a later answer, depending on whether the patch is ready. Both paths store the handle
 * first and test the picture again before setting it. The placeholder's identity code, shared by
 * all loaders of this class, decides whether a picture may be replaced.
 */
#include "ui/assets/UIAssetLoader_Image.h"

#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/Sprite.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Image.h"
#include "ui/assets/BundleSpriteBridge.h"

namespace KDV::Asset {

using platform::bundles::Sprite;
using platform::uikit::Image;

int64_t UIAssetLoader_Image::GetTemporaryHashCode() {
    if (temporaryHashCode != 0) return temporaryHashCode;
    // Set before the lookup, so a missing placeholder is remembered as -1 and not searched for
    // again on the next call.
    temporaryHashCode = -1;
    if (auto placeholder = AssetManager::UI_Sprite().GetSync(kTemporarySprite))
        temporaryHashCode = placeholder->GetInstanceID();
    return temporaryHashCode;
}

bool UIAssetLoader_Image::IsDefaultSprite(const platform::uikit::SpritePtr& sprite) {
    if (!sprite) return true;
    const int64_t placeholder = GetTemporaryHashCode();
    if (placeholder == -1) return true;
    return BundleSpriteBridge::IdentityOf(sprite) == placeholder;
}

void UIAssetLoader_Image::OnCreate() {
    if (assetType != AssetType::UI_Sprite) return;
    Image* image = sceneObject()->GetComponent<Image>();
    // Nothing is requested for an object without an image or with a real sprite, so no handle is
    // held in that case.
    if (!image || !IsDefaultSprite(image->sprite())) return;
    if (PatchReadyQuery::IsPatchAlready(AssetType::None)) {
        AssetLoader::LoadAsset<Sprite>(
            assetName, [this, image](const std::string&, std::shared_ptr<Sprite> sprite, AssetHandlePtr answer) {
                // Kept even if the sprite is not shown below, so OnRelease can give it back.
                KeepHandle(answer);
                if (IsDefaultSprite(image->sprite())) image->SetSprite(BundleSpriteBridge::ToUiSprite(sprite.get()));
            });
        return;
    }
    // The answer may come after the component is destroyed, so the callback holds a Ref and not
    // this.
    platform::engine::Ref<UIAssetLoader_Image> self(this);
    AssetLoader::LoadAssetAsync<Sprite>(
        assetName, [self](const std::string&, std::shared_ptr<Sprite> sprite, AssetHandlePtr answer) {
            UIAssetLoader_Image* live = TakeAsyncAnswer(self, answer);
            if (!live) return;
            // Looked up anew, since the image found at creation may have been removed while the
            // load was running.
            Image* picture = live->sceneObject()->GetComponent<Image>();
            if (!picture) {
                platform::engine::EngineLog::Error(kImageIsNull + live->sceneObject()->name());
                return;
            }
            // A sprite other code set meanwhile is kept.
            if (IsDefaultSprite(picture->sprite())) picture->SetSprite(BundleSpriteBridge::ToUiSprite(sprite.get()));
        });
}

}  // namespace KDV::Asset
