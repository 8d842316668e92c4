#pragma once
#include <string>

#include "platform/engine/scene/Ref.h"
#include "platform/uikit/Image.h"
#include "world/frames/FrameAnimationPlayback.h"

namespace Game {

// A flip-book on an interface image. A new Play keeps the previous atlas and the running timer
// until the new atlas arrives, so frames of the old atlas may show meanwhile.
class UIFrameAnimation : public FrameAnimationPlayback {
public:
    platform::engine::Ref<platform::uikit::Image> image;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("image", &UIFrameAnimation::image, Template | Script);
        FrameAnimationPlayback::DescribeFields(d);
    }

    void Play(const std::string& spriteAtlasAssetName, const std::string& textureHeadName, int frameCount,
              int framesPerSecond);

protected:
    bool HasTarget() const override { return static_cast<bool>(image); }
    void TakeTargetWhenMissing() override;
    void ShowSprite(platform::bundles::Sprite* sprite) override;
};

}  // namespace Game
