/*
 * Chooses a load by asset type: a render texture goes to the raw image, a sprite to the image
 * through ShowSprite. Sprites load directly when the patch is ready and asynchronously otherwise,
 * while render textures have no such split. Every accepted answer leaves its handle in the base
 * class, from where OnRelease returns it.
 */
#include "ui/assets/UIAssetLoader_RawImage.h"

#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/RenderTexture.h"
#include "platform/bundles/Sprite.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RawImage.h"
#include "ui/assets/BundleSpriteBridge.h"

namespace KDV::Asset {

using platform::bundles::RenderTexture;
using platform::bundles::Sprite;

void UIAssetLoader_RawImage::OnCreate() {
    // Any other asset type, None included, loads nothing and leaves the handle empty.
    if (assetType == AssetType::UI_RenderTexture) LoadRenderTexture();
    else if (assetType == AssetType::UI_Sprite) LoadSprite();
}

void UIAssetLoader_RawImage::LoadRenderTexture() {
    AssetLoader::LoadAsset<RenderTexture>(
        assetName, [this](const std::string&, std::shared_ptr<RenderTexture> texture, AssetHandlePtr answer) {
            // Comes before the component lookup, so the handle is still given back on destruction
            // when the raw image is missing.
            KeepHandle(answer);
            auto* raw = sceneObject()->GetComponent<platform::uikit::RawImage>();
            if (!raw) {
                platform::engine::EngineLog::Error(kRawImageIsNull + sceneObject()->name());
                return;
            }
            raw->SetTexture(BundleSpriteBridge::ToTexture(texture.get()));
        });
}

// Both sprite paths end here. The image is looked up at this point and not before the load, so a
// missing one is reported only once the answer is there, and whatever sprite it shows is replaced.
void UIAssetLoader_RawImage::ShowSprite(const Sprite* sprite) {
    auto* image = sceneObject()->GetComponent<platform::uikit::Image>();
    if (!image) {
        platform::engine::EngineLog::Error(kImageIsNull + sceneObject()->name());
        return;
    }
    image->SetSprite(BundleSpriteBridge::ToUiSprite(sprite));
}

void UIAssetLoader_RawImage::LoadSprite() {
    if (PatchReadyQuery::IsPatchAlready(AssetType::None)) {
        AssetLoader::LoadAsset<Sprite>(
            assetName, [this](const std::string&, std::shared_ptr<Sprite> sprite, AssetHandlePtr answer) {
                KeepHandle(answer);
                ShowSprite(sprite.get());
            });
        return;
    }
    // A plain this could dangle by the time the answer arrives; the Ref lets TakeAsyncAnswer
    // detect a destroyed component, return the handle and yield null.
    platform::engine::Ref<UIAssetLoader_RawImage> self(this);
    AssetLoader::LoadAssetAsync<Sprite>(
        assetName, [self](const std::string&, std::shared_ptr<Sprite> sprite, AssetHandlePtr answer) {
            if (UIAssetLoader_RawImage* live = TakeAsyncAnswer(self, answer)) live->ShowSprite(sprite.get());
        });
}

}  // namespace KDV::Asset
