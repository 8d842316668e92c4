/*
 * Plays a flip-book on an interface image, converting each atlas sprite to an interface sprite
 * before setting it. Play stores its settings, then enables the component and requests the atlas.
 */
#include "world/frames/UIFrameAnimation.h"

#include "platform/engine/scene/SceneObject.h"
#include "ui/assets/BundleSpriteBridge.h"

namespace Game {

void UIFrameAnimation::Play(const std::string& spriteAtlasAssetName_, const std::string& textureHeadName_,
                            int frameCount_, int framesPerSecond_) {
    spriteAtlasAssetName = spriteAtlasAssetName_;
    textureHeadName = textureHeadName_;
    frameCount = frameCount_;
    // Stored before the enabling, so that an auto-play component, whose OnEnable recomputes the
    // interval from this field, keeps the requested rate.
    framesPerSecond = framesPerSecond_;
    interval = IntervalOf(framesPerSecond_);
    TakeTargetWhenMissing();
    currentFrame = 0;
    SetEnabled(true);
    LoadAtlas();
}

void UIFrameAnimation::TakeTargetWhenMissing() {
    if (!image) image = sceneObject()->GetComponent<platform::uikit::Image>();
}

void UIFrameAnimation::ShowSprite(platform::bundles::Sprite* sprite) {
    if (platform::uikit::Image* target = image.Get()) target->SetSprite(BundleSpriteBridge::ToUiSprite(sprite));
}

}  // namespace Game
