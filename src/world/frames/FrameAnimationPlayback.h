#pragma once
#include <memory>
#include <string>

#include "platform/bundles/Sprite.h"
#include "platform/bundles/SpriteAtlas.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace Game {

// What the two flip-book components share: the scene settings, the atlas from the sprite-atlas
// cache (synchronous when that category is on the device, else asynchronous) and the per-frame
// step on the host's update event with unscaled time. The subclass names its target.
class FrameAnimationPlayback : public platform::engine::Component {
public:
    bool autoPlay = false;
    std::string spriteAtlasAssetName;
    std::string textureHeadName;
    int frameCount = 0;
    int framesPerSecond = 0;
    int startFrame = 0;
    int currentFrame = 0;
    std::shared_ptr<platform::bundles::SpriteAtlas> atlas;
    float interval = 0;
    float currentTimer = 0;

    // The scene settings, and the playback state the scripts watch; the subclass adds its target.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using P = FrameAnimationPlayback;
        d.Field("autoPlay", &P::autoPlay, Template | Script);
        d.Field("spriteAtlasAssetName", &P::spriteAtlasAssetName, Template | Script);
        d.Field("textureHeadName", &P::textureHeadName, Template | Script);
        d.Field("frameCount", &P::frameCount, Template | Script);
        d.Field("framesPerSecond", &P::framesPerSecond, Template | Script);
        d.Field("startFrame", &P::startFrame, Template | Script);
        d.Field("currentFrame", &P::currentFrame, Script);
        d.Field("interval", &P::interval, Script);
        d.Field("currentTimer", &P::currentTimer, Script);
    }

    // The sprite name of the current frame: prefix + (startFrame + currentFrame).
    std::string CurrentSpriteName() const;
    // Sets the current frame's sprite on the target (the lookup's placeholder when missing).
    void ShowCurrentFrame();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // 1 / fps; a rate of 0 or less never advances.
    static float IntervalOf(int fps);
    void LoadAtlas();
    virtual bool HasTarget() const = 0;
    virtual void TakeTargetWhenMissing() = 0;
    virtual void ShowSprite(platform::bundles::Sprite* sprite) = 0;

private:
    void OnFrame();
    void Listen(bool on);
    bool listening_ = false;
};

}  // namespace Game
