#pragma once
#include <cstdint>
#include <memory>

#include "platform/bundles/RenderTexture.h"
#include "platform/bundles/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/uikit/Sprite.h"

// Pictures of the asset packages as the interface toolkit draws them. One toolkit sprite per
// package sprite, so an image keeps the identity of the asset it shows and the loaders can
// tell the placeholder apart from a real picture. Main thread only.
class BundleSpriteBridge {
public:
    // The toolkit sprite showing a package sprite (the same one while it is in use); none
    // for none.
    static platform::uikit::SpritePtr ToUiSprite(const platform::bundles::Sprite* sprite);
    // A texture of the render texture's size, flagged as a render target.
    static platform::engine::TexturePtr ToTexture(const platform::bundles::RenderTexture* texture);
    // Identity code (instance id) of the package sprite an image shows: the bridged asset's;
    // for a sprite a template names by asset name, that asset's in the UI_Sprite cache when it
    // is loaded there; 0 when it stands for no known asset.
    static int64_t IdentityOf(const platform::uikit::SpritePtr& sprite);
};
