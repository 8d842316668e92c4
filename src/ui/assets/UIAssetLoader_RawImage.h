#pragma once
#include "platform/bundles/Sprite.h"
#include "ui/assets/UIAssetLoader.h"

namespace KDV::Asset {

// A UI_RenderTexture goes onto the object's raw image (loaded synchronously); a UI_Sprite onto
// its image, without the placeholder test.
class UIAssetLoader_RawImage : public UIAssetLoader {
public:
    static constexpr const char* kImageIsNull = "UIAssetLoader_RawImage, Image is Null!  GameObjectName=";
    static constexpr const char* kRawImageIsNull = "UIAssetLoader_RawImage, RawImage is Null!  GameObjectName=";

protected:
    void OnCreate() override;
    void OnRelease() override { ReleaseHandle(); }

private:
    void LoadRenderTexture();
    void LoadSprite();
    // The sprite onto the image; an object without one gets the error line instead.
    void ShowSprite(const platform::bundles::Sprite* sprite);
};

}  // namespace KDV::Asset
