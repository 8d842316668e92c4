#include "world/frames/FrameAnimation.h"

#include "platform/engine/scene/SceneObject.h"

namespace Game {

void FrameAnimation::Play(const std::string& spriteAtlasAssetName_, const std::string& textureHeadName_,
                          int frameCount_, int framesPerSecond_) {
    currentFrame = 0;
    atlas.reset();
    interval = 0;
    currentTimer = 0;
    spriteAtlasAssetName = spriteAtlasAssetName_;
    textureHeadName = textureHeadName_;
    frameCount = frameCount_;
    TakeTargetWhenMissing();
    SetEnabled(true);
    // After the enabling: an auto-play component's enabling sets the scene's rate, and this
    // play runs at the rate it was asked for.
    interval = IntervalOf(framesPerSecond_);
    LoadAtlas();
}

void FrameAnimation::Reset() {
    spriteAtlasAssetName.clear();
    textureHeadName.clear();
    frameCount = 0;
    currentFrame = 0;
    atlas.reset();
    interval = 0;
    currentTimer = 0;
}

void FrameAnimation::TakeTargetWhenMissing() {
    if (!spriteRenderer) spriteRenderer = sceneObject()->GetComponent<platform::engine::SpriteRenderer>();
}

void FrameAnimation::ShowSprite(platform::bundles::Sprite* sprite) {
    platform::engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    if (!sprite) {
        renderer->sprite.reset();
        return;
    }
    // The renderer draws engine sprites; one is made per shown package sprite.
    auto shown = std::make_shared<platform::engine::Sprite>();
    shown->name = sprite->name();
    shown->rect = platform::engine::Rect{0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    renderer->sprite = std::move(shown);
}

}  // namespace Game
