#pragma once
#include <array>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class Canvas;
class RectTransform;
}  // namespace platform::uikit

// A hole shape of the older guide mask: reads the hole rectangle's corners in canvas units
// and hands the centre to the shader of the image on its object.
class MaskBase : public platform::engine::Component {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;

    platform::engine::MaterialPtr material;
    Vector3 center{0, 0, 0};
    platform::engine::Ref<platform::uikit::RectTransform> target;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> targetCorners{};
    float timer = 0;
    float time = 1;
    bool isScaling = false;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("time", &MaskBase::time, Template);
        d.Field("isScaling", &MaskBase::isScaling, Template);
    }

    void Update() override;
    virtual void Guide(platform::uikit::Canvas* canvas, platform::uikit::RectTransform* target);
    Vector2 WorldToScreenPoints(platform::uikit::Canvas* canvas, Vector3 world);

protected:
    // Half the hole rectangle's width and height in canvas units.
    float HalfWidth() const { return (targetCorners[3].x - targetCorners[0].x) / 2; }
    float HalfHeight() const { return (targetCorners[1].y - targetCorners[0].y) / 2; }
};
