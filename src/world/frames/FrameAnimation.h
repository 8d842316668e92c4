#pragma once
#include <string>

#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/Ref.h"
#include "world/frames/FrameAnimationPlayback.h"

namespace Game {

// A flip-book on a sprite renderer: swaps the renderer's sprite out of a sprite atlas on
// unscaled time.
class FrameAnimation : public FrameAnimationPlayback {
public:
    platform::engine::Ref<platform::engine::SpriteRenderer> spriteRenderer;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("spriteRenderer", &FrameAnimation::spriteRenderer, Template | Script);
        FrameAnimationPlayback::DescribeFields(d);
    }

    // Starts from frame 0 with a fresh atlas and timer; the rate is not stored.
    void Play(const std::string& spriteAtlasAssetName, const std::string& textureHeadName, int frameCount,
              int framesPerSecond);
    // Clears the names, the frame count, the current frame, the atlas, the interval and the timer.
    void Reset();

protected:
    bool HasTarget() const override { return static_cast<bool>(spriteRenderer); }
    void TakeTargetWhenMissing() override;
    void ShowSprite(platform::bundles::Sprite* sprite) override;
};

}  // namespace Game
