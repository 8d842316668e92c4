/*
 * Declares the component behind the tutorial mask, with its targets, hole geometry and finger data
 * in one place. One of the ShowMask overloads has to come first, as it sets the target and the
 * hole that the per-frame steps work on. Finger and effect calls add to a mask that is already set
 * up, and DestroyThis ends it. Targets and scene objects are held through Ref and tested before
 * use, since they may disappear before the mask does.
 */
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "core/events/Delegate.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/templates/FieldUse.h"
#include "world/guides/GuideArrowType.h"
#include "world/guides/GuideShowItemData.h"

class EventPermeate;
class TimerData;
class UIEventTrigger;
namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine
namespace platform::uikit {
class Button;
class Canvas;
class Image;
class Toggle;
struct PointerEventData;
}  // namespace platform::uikit

// The tutorial mask: darkens the screen but for a round hole over one target, passes taps
// on the target through, tells the scripts when the target was used and drives the finger,
// ring and arrows of the show item on the same object. Force guide: the mask catches every
// touch. Soft guide: touches go through and the first one closes the mask.
class GuideMaskItem : public platform::engine::Component {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using SceneObject = platform::engine::SceneObject;
    using Action = Delegate<>;

    // Selects the event that DoClickCallBack raises. Masks on world objects and bare points leave
    // it at UnDefine, for which that call does nothing.
    enum class ClickEventType { UnDefine = 0, UIButton = 1, UIToggle = 2 };

    static constexpr const char* EFFECT_PATH = "Prefab/Effect/Map_Effect/EliminateSlideEff.prefab";
    static constexpr float kPermeateDelay = 0.2f;
    static constexpr float kSmoothTime = 0.15f;
    // In seconds of real time, counted from the start of the touch.
    static constexpr float kSoftHoldTime = 0.5f;
    static constexpr float kSoftMovePixels = 5.0f;
    static constexpr float kFingerMoveTime = 0.8f;

    // The hole's centre in safe-area coordinates, also used as the finger's place and as
    // GetCenter's fallback.
    Vector2 fingerCenter{0, 0};
    platform::engine::Ref<platform::engine::Transform> permeateTrans;
    // Runs when the target is used, just before the mask closes.
    Action callback;
    Action bgClickCallback;
    // Runs from DestroyThis only when it is called with isBreak true and the mask was not closed
    // already.
    Action onBreakCallback;
    platform::engine::Ref<EventPermeate> eventPermeate;
    platform::engine::Ref<platform::uikit::Image> maskImage;
    // This mask's own copy, made by OwnMaterial; SetHoleCenter and SetSlider write nothing while
    // it is null.
    platform::engine::MaterialPtr material;
    // The size the hole is heading for, measured from its centre: half the diagonal of an
    // interface target, or the radius given by the caller.
    float diameter = 0;
    // The size drawn now. It starts large, moves towards diameter and is not let below minSlider
    // by SetSlider.
    float current = 0;
    float minSlider = 60;
    bool isUI = false;
    ClickEventType clickEventType = ClickEventType::UnDefine;
    bool showMaskImage = true;
    // True from the start, so a mask is a force guide until SetMaskRaycast(false) makes it a soft
    // one.
    bool isForceGuide = true;
    // Null until the first ShowFinger or MoveFinger call.
    std::shared_ptr<GuideShowItemData> showItemData;
    std::shared_ptr<TimerData> showRingTipTimer;
    // The slide effect accepted by TakeEffect; DestroyThis destroys it along with the mask.
    platform::engine::Ref<SceneObject> effect;
    // The target's world corners from the last GetCenter call, starting at the bottom left and
    // going round by top left and top right to bottom right.
    std::array<Vector3, 4> corners{};
    float yVelocity = 0;
    // Written with pressedMousePosition when a touch begins, and compared with later moves of that
    // touch to decide whether a soft guide closes.
    float pressedTime = 0;
    Vector2 pressedMousePosition{0, 0};
    // Set once by DestroyThis and not reset, so a closed mask object cannot be used again.
    bool isDestroy = false;

    // The template sets the pass-through, the image and the smallest hole; the scripts watch
    // the hole and the guide's switches as they change.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("eventPermeate", &GuideMaskItem::eventPermeate, Template);
        d.Field("maskImage", &GuideMaskItem::maskImage, Template);
        d.Field("minSlider", &GuideMaskItem::minSlider, Template | Script);
        d.Field("fingerCenter", &GuideMaskItem::fingerCenter, Script);
        d.Field("diameter", &GuideMaskItem::diameter, Script);
        d.Field("current", &GuideMaskItem::current, Script);
        d.Field("isUI", &GuideMaskItem::isUI, Script);
        d.Field("showMaskImage", &GuideMaskItem::showMaskImage, Script);
        d.Field("isForceGuide", &GuideMaskItem::isForceGuide, Script);
        d.Field("isDestroy", &GuideMaskItem::isDestroy, Script);
    }

    void ShowMask(platform::uikit::Button* button, Action callback);
    void ShowMask(platform::uikit::Toggle* toggle, Action callback);
    void ShowMask(platform::engine::Transform* worldButton, Action callback, float radius);
    void ShowMask(Vector2 uiPosition, Action bgClickCallback, float radius);
    void SetMaskRaycast(bool active);
    void SetForceGuide();
    void HideMaskImage();
    void DestroyThis(bool isBreak);
    void DoClickCallBack();
    void ShowFinger(int dir, bool showRing, bool playAnim);
    void MoveFinger(Vector2 start, Vector2 end, int dir, GuideArrowType showArrowType, bool showRing, bool playAnim);
    void MoveFinger(Vector2 start, Vector2 end, Vector2 arrowOffset, int dir, GuideArrowType showArrowType,
                    bool showRing, bool playAnim);
    void ShowEliminateSlideEffect(Vector2 uiPositionFrom, Vector2 uiPositionTo, Vector3 worldPositionCenter);
    void ShowEliminateSlideEffect(Vector2 uiPositionFrom, Vector2 uiPositionTo, Vector3 worldPositionCenter,
                                  SceneObject* board);
    void ShowEliminateSlideEffect(Vector3 worldPositionCenter, bool isCross);
    void GetEliminateEffect(std::function<void(SceneObject*)> callback);
    float GetAngle(Vector2 from, Vector2 to);
    Vector3 GetCenter();
    Vector2 WordToCanvasPos(platform::uikit::Canvas* canvas, Vector3 world);
    void SetSlider();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetData_UI();
    void SetData_World(Vector2 uiPosition, float radius);
    void RegisterPermeateTimer();
    void OwnMaterial();
    void SetHoleCenter(Vector3 safeAreaPoint);
    float FarthestCanvasCorner(Vector3 from);
    GuideShowItemData& EnsureShowItemData();
    void RegisterRingTipTimer();
    void UnRegisterRingTipTimer();
    // Places the effect when it arrives; `place` positions it. An effect that comes after the
    // mask closed is destroyed.
    void TakeEffect(SceneObject* instance, const std::function<void(SceneObject&)>& place);

    // These handlers share one pattern: remove the listener, run the callback, then close without
    // a break.
    void OnButtonClick();
    void OnToggleChanged(bool isOn);
    void OnWorldClick(platform::uikit::PointerEventData* e);
    void OnMaskImageClick();
    void UnhookTarget();
    void StepSmoothing();
    void FollowTarget();
    void StepSoftGuide();
    void ApplyShowItem();
    platform::engine::Routine CloseNextFrame(bool isBreak);

    platform::engine::Ref<platform::uikit::Button> button_;
    platform::engine::Ref<platform::uikit::Toggle> toggle_;
    platform::engine::Ref<UIEventTrigger> worldTrigger_;
    // Numbers returned by AddListener and needed to remove the listener again; 0 means none is
    // hooked.
    int buttonListener_ = 0;
    int toggleListener_ = 0;
    int maskImageListener_ = 0;
    // Kept as a member because removing the click event takes the same delegate that was added.
    Delegate<platform::uikit::PointerEventData*> worldClickHandler_;
};
