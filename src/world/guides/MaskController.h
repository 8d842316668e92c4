/*
 * Declares the state one guide step works with: two hole masks with a material for each, the
 * canvas and image they belong to, and the objects picked up while the step runs. The two Show
 * methods differ only in how they give the hole's size, and Focus takes that size as one vector
 * together with the material to use, so both shapes can share it. Start, Update and OnDestroy are
 * the engine's entry points into the component.
 */
#pragma once
#include <array>
#include <memory>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "world/guides/GuideShowItemData.h"

// Forward declarations are enough here, since the members hold these types only through Ref and
// pointers; code that calls into them needs their headers.
class CircleMask;
class RectMask;
class TimerData;
namespace platform::engine {
class Transform;
}
namespace platform::uikit {
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace platform::uikit
namespace KDV::UI {
class GuideShowItem;
}

// The older guide mask: a round or rectangular hole over one interface element, a finger
// and a ring on it; a tap on the hole closes the mask (and reaches nothing below it).
class MaskController : public platform::engine::Component {
public:
    template <class T>
    using Ref = platform::engine::Ref<T>;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;

    static constexpr float kRingRadius = 100.0f;

    Ref<CircleMask> circleMask;
    Ref<RectMask> rectMask;
    platform::engine::MaterialPtr rectMat;
    platform::engine::MaterialPtr circleMat;
    Ref<platform::uikit::Canvas> canvas;
    Ref<platform::uikit::Image> mask;
    Ref<platform::uikit::RectTransform> target;
    // Shared ownership: the record lives as long as the last holder of this pointer.
    std::shared_ptr<GuideShowItemData> showItemData;
    // A shared_ptr may be declared on the still incomplete TimerData; only code that makes or uses
    // one needs the full type.
    std::shared_ptr<TimerData> showRingTipTimer;
    Vector2 focusPosition{0, 0};
    Ref<KDV::UI::GuideShowItem> showItem;
    Ref<platform::uikit::Button> targetBtn;
    std::array<Vector3, 4> corners{};
    Ref<platform::engine::Transform> uiNode;
    bool isDestroy = false;

    // What the template sets; the rest is found or made at run time.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // These seven fields are the only ones described; a new template-set field needs its own
        // line here.
        d.Field("circleMask", &MaskController::circleMask, Template);
        d.Field("rectMask", &MaskController::rectMask, Template);
        d.Field("rectMat", &MaskController::rectMat, Template);
        d.Field("circleMat", &MaskController::circleMat, Template);
        d.Field("canvas", &MaskController::canvas, Template);
        d.Field("mask", &MaskController::mask, Template);
        d.Field("target", &MaskController::target, Template);
    }

    void ShowGuidCircle(platform::engine::Transform* node, float radius, float alpha, int direction);
    void ShowGuidRect(platform::engine::Transform* node, float width, float height, float alpha, int direction);
    void CreateShowItemData(int direction);
    Vector3 GetCenter();
    void DestroyThis();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Focus(platform::engine::Transform* node, float alpha, Vector2 holeSize,
               const platform::engine::MaterialPtr& mat);
    void OnTargetClick();
    void UnRegisterRingTipTimer();
    int targetListener_ = 0;
};
