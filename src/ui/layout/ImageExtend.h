#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class Image;
class RectTransform;
}  // namespace platform::uikit

// A bar built from two masked fill images: `fillNode` shows the filled part from the left,
// `normalNode` the rest from the right, so each node's children show only over its part. An
// optional effect marks the fill edge for a while after each change (always when
// effectShowTime is negative).
class ImageExtend : public platform::engine::Component {
public:
    static constexpr const char* kFilledSprite = "UI_Sprite/filled.jpg";

    platform::engine::Ref<platform::engine::SceneObject> normalNode;
    platform::engine::Ref<platform::engine::SceneObject> fillNode;
    platform::engine::Ref<platform::engine::SceneObject> effectNode;
    float effectShowTime = 0;

    // Editor-set; the scripts reach the bar through its methods and filledSync.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("normalNode", &ImageExtend::normalNode, Template);
        d.Field("fillNode", &ImageExtend::fillNode, Template);
        d.Field("effectNode", &ImageExtend::effectNode, Template);
        d.Field("effectShowTime", &ImageExtend::effectShowTime, Template);
    }

    platform::engine::Ref<platform::uikit::Image> root;
    platform::engine::Ref<platform::uikit::RectTransform> rootRect;
    platform::engine::Ref<platform::uikit::Image> normal;
    platform::engine::Ref<platform::uikit::Image> fill;
    float progress = 0;
    float curTime = 0;

    bool filledSync() const { return filledSync_; }
    void SetfilledSync(bool value) { filledSync_ = value; }

    // value 0..1: the fill image shows `value`, the other one the rest.
    void UpdateFillAmount(float value);

    void Awake() override;
    void Update() override;

private:
    static platform::uikit::Image* SetUpNode(platform::engine::SceneObject* node, int fillOrigin);
    void UpdateEffect();
    void SetEffectActive(bool active);

    bool filledSync_ = false;
    bool effectTiming_ = false;  // the effect hides when curTime runs out
};
