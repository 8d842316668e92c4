#pragma once
#include <cstdint>

#include "platform/uikit/Sprite.h"
#include "ui/assets/UIAssetLoader.h"

namespace KDV::Asset {

// Loads its UI_Sprite into the object's image when the image is empty or shows the
// placeholder "UI_Sprite/temporary.jpg"; a picture that shows a real sprite is left alone.
class UIAssetLoader_Image : public UIAssetLoader {
public:
    static constexpr const char* kTemporarySprite = "UI_Sprite/temporary.jpg";
    static constexpr const char* kImageIsNull = "UIAssetLoader_Image, Image is Null!  GameObjectName=";

    // Identity code of the placeholder: 0 not looked up yet, -1 looked up and not available.
    static inline int64_t temporaryHashCode = 0;

    // Whether a picture counts as not yet loaded (none, the placeholder, or any picture when
    // no placeholder is known).
    static bool IsDefaultSprite(const platform::uikit::SpritePtr& sprite);
    // Looked up once per process; the placeholder stays in the UI_Sprite cache.
    static int64_t GetTemporaryHashCode();
    // Tests only: a fresh process's value.
    static void ResetForTests() { temporaryHashCode = 0; }

protected:
    void OnCreate() override;
    void OnRelease() override { ReleaseHandle(); }
};

}  // namespace KDV::Asset
