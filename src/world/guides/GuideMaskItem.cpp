/*
 * Lays a mask with one hole over a target, shrinks the hole onto it and closes when the target is
 * used or, in a soft guide, when a touch breaks it off. A ShowMask overload stores the target and
 * callbacks, then a SetData method prepares the material, the centre and the starting size. From
 * then on Update eases the size, follows an interface target, watches touches and feeds the show
 * item. The closing routes inside the class meet in DestroyThis, which runs its body once. Effects
 * can arrive late, so they are checked against the mask's state before being kept.
 */
#include "world/guides/GuideMaskItem.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_GameObject.h"
#include "assets/patch/PatchManager.h"
#include "core/timers/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/math/SmoothDamp.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Toggle.h"
#include "ui/UIGlobal.h"
#include "ui/input/UIEventTrigger.h"
#include "ui/objects/GameObjectExtention.h"
#include "ui/objects/TransformUtil.h"
#include "ui/panels/UIManager.h"
#include "world/effects/EventPermeate.h"
#include "world/guides/GuideMask.h"
#include "world/guides/GuideShowItem.h"

namespace {
using platform::engine::Ref;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::engine::Vector4;
using platform::uikit::RectTransform;

constexpr float kRadToDeg = 57.29578f;

// Null when there is no UIGlobal or its reference is empty; SetHoleCenter then takes its point as
// already being in world space.
platform::uikit::RectTransform* SafeArea() {
    UIGlobal* root = UIGlobal::Instance();
    return root ? root->safeAreaRectTransform.Get() : nullptr;
}
platform::uikit::RectTransform* CanvasRect() {
    UIGlobal* root = UIGlobal::Instance();
    return root ? root->canvasRectTransform.Get() : nullptr;
}
platform::uikit::Canvas* RootCanvas() {
    UIGlobal* root = UIGlobal::Instance();
    return root ? root->canvas.Get() : nullptr;
}
platform::engine::Camera* UICamera() {
    UIGlobal* root = UIGlobal::Instance();
    return root ? root->uiCamera.Get() : nullptr;
}
// The camera on the canvas's own object; none stands for a screen-overlay canvas.
platform::engine::Camera* CameraOnCanvasObject(platform::uikit::Canvas* canvas) {
    return canvas ? canvas->sceneObject()->GetComponent<platform::engine::Camera>() : nullptr;
}
}  // namespace

// ---- showing ----

void GuideMaskItem::ShowMask(platform::uikit::Button* button, Action cb) {
    clickEventType = ClickEventType::UIButton;
    permeateTrans = button ? &button->transform() : nullptr;
    callback = std::move(cb);
    SetData_UI();
    if (!button) return;
    button_ = button;
    // The listener captures a Ref and not a bare this, so a click that comes after the mask is
    // gone finds null and does nothing.
    buttonListener_ = button->onClick.AddListener([self = Ref<GuideMaskItem>(this)] {
        if (GuideMaskItem* item = self.Get()) item->OnButtonClick();
    });
}

// Takes the same route as the button overload, but listens to value changes; OnToggleChanged sorts
// out the ones that count.
void GuideMaskItem::ShowMask(platform::uikit::Toggle* toggle, Action cb) {
    clickEventType = ClickEventType::UIToggle;
    permeateTrans = toggle ? &toggle->transform() : nullptr;
    callback = std::move(cb);
    SetData_UI();
    if (!toggle) return;
    toggle_ = toggle;
    toggleListener_ = toggle->onValueChanged.AddListener([self = Ref<GuideMaskItem>(this)](bool isOn) {
        if (GuideMaskItem* item = self.Get()) item->OnToggleChanged(isOn);
    });
}

// The target here is an object in the world: its position is projected once into safe-area
// coordinates, and the caller gives the hole size since there is no rectangle to measure. A null
// worldButton is projected as the world origin.
void GuideMaskItem::ShowMask(platform::engine::Transform* worldButton, Action cb, float radius) {
    permeateTrans = worldButton;
    callback = std::move(cb);
    if (UIEventTrigger* trigger = UIEventTrigger::Add(worldButton, true)) {
        worldTrigger_ = trigger;
        worldClickHandler_ = Delegate<platform::uikit::PointerEventData*>::Bind(this, &GuideMaskItem::OnWorldClick);
        trigger->AddPointerClickEvent(worldClickHandler_);
    }
    const Vector3 world = worldButton ? worldButton->position() : Vector3{0, 0, 0};
    const Vector2 uiPosition = TransformUtil::WorldToUGUIPosition(SafeArea(), world, nullptr);
    SetData_World(uiPosition, radius);
}

// A bare point has no target, so permeateTrans stays as it was and only bgClickCallback is stored.
// With permeateTrans empty, the delayed pass-through does nothing.
void GuideMaskItem::ShowMask(Vector2 uiPosition, Action bgCallback, float radius) {
    bgClickCallback = std::move(bgCallback);
    SetData_World(uiPosition, radius);
}

// GetCenter comes early because it also sets diameter, and OwnMaterial must precede SetHoleCenter
// and SetSlider, which write to the material. Setting isUI is what lets FollowTarget keep tracking
// the target.
void GuideMaskItem::SetData_UI() {
    isUI = true;
    RegisterPermeateTimer();
    const Vector3 position = GetCenter();
    OwnMaterial();
    SetHoleCenter(position);
    fingerCenter = {position.x, position.y};
    // Starting at the farthest corner opens the hole over the whole canvas; StepSmoothing then
    // closes it in on the target. The max keeps a larger size that is already set.
    current = std::max(current, FarthestCanvasCorner(position));
    SetSlider();
}

// isUI is left false, so FollowTarget does not move the hole after this. The radius goes straight
// into diameter without halving, the same measure that GetCenter produces for interface targets.
void GuideMaskItem::SetData_World(Vector2 uiPosition, float radius) {
    RegisterPermeateTimer();
    diameter = radius;
    OwnMaterial();
    const Vector3 position{uiPosition.x, uiPosition.y, 0};
    SetHoleCenter(position);
    fingerCenter = uiPosition;
    current = std::max(current, FarthestCanvasCorner(position));
    SetSlider();
}

// Taps in the first moments reach only the mask: the target is let through a little later.
void GuideMaskItem::RegisterPermeateTimer() {
    Timer* timer = Timer::Instance();
    if (!timer) return;
    Ref<GuideMaskItem> self = this;
    timer->Register(TimerCallBack::FromCallable([self](const std::vector<EventArg>&) {
                        GuideMaskItem* item = self.Get();
                        // By the time the delay ends the mask may be gone, its template may have
                        // no pass-through, or the target may be missing or destroyed; in those
                        // cases taps are still not let through.
                        if (!item || !item->eventPermeate || !item->permeateTrans) return;
                        item->eventPermeate->target = item->permeateTrans->sceneObject();
                    }),
                    kPermeateDelay);
}

// Gives the image a copy of its material, so the centre and size written for this mask do not
// change other images that share the original. With no image, material stays as it was and the
// setters skip a null one.
void GuideMaskItem::OwnMaterial() {
    if (!maskImage) return;
    platform::engine::MaterialPtr shared = maskImage->material();
    material =
        shared ? std::make_shared<platform::engine::Material>(*shared) : std::make_shared<platform::engine::Material>();
    maskImage->SetMaterial(material);
}

// Converts from safe-area space to world and from there to canvas space, since the safe area can
// be smaller than the canvas and off its centre. Using the safe-area point directly would then
// shift the hole.
void GuideMaskItem::SetHoleCenter(Vector3 safeAreaPoint) {
    if (!material) return;
    RectTransform* safe = SafeArea();
    const Vector3 world = safe ? safe->TransformPoint(safeAreaPoint) : safeAreaPoint;
    const Vector2 c = TransformUtil::WorldToUGUIPosition(CanvasRect(), world, UICamera());
    material->SetVector("_Center", Vector4{c.x, c.y, 0, 0});
}

// Gives the distance that covers the whole canvas from a point. On a 1920 by 1080 canvas with its
// origin in the middle, from {0, 0} each corner is about 1101 away, so the hole starts at about
// 1101. Without a canvas rect the result is 0, which leaves current unchanged in the callers' max.
float GuideMaskItem::FarthestCanvasCorner(Vector3 from) {
    RectTransform* canvasRect = CanvasRect();
    if (!canvasRect) return 0;
    float farthest = 0;
    for (const Vector3& corner : canvasRect->GetWorldCorners()) {
        const Vector2 c = WordToCanvasPos(RootCanvas(), corner);
        farthest = std::max(farthest, TransformUtil::GetDistance(Vector3{from.x, from.y, 0}, Vector3{c.x, c.y, 0}));
    }
    return farthest;
}

void GuideMaskItem::SetSlider() {
    KDV_HOTPATCH(void, GuideMaskItem, SetSlider);
    // The clamp changes current itself and not just the value sent to the material. With minSlider
    // 60 and a diameter of 40, easing brings current a little below 60, and it is put back to 60
    // here on each such step.
    if (current < minSlider) current = minSlider;
    if (material) material->SetFloat("_Silder", current);
}

// ---- geometry ----

Vector2 GuideMaskItem::WordToCanvasPos(platform::uikit::Canvas* canvas, Vector3 world) {
    KDV_HOTPATCH(Vector2, GuideMaskItem, WordToCanvasPos, canvas, world);
    Vector2 local{0, 0};
    if (!canvas || !canvas->rectTransform()) return local;
    platform::uikit::RectConversion::ScreenPointToLocalPointInRectangle(*canvas->rectTransform(), {world.x, world.y},
                                                                        CameraOnCanvasObject(canvas), local);
    return local;
}

// Returns the target's centre in safe-area coordinates and, on the way, refreshes corners and
// diameter, so calling it is not a pure read. A target that is missing or has no RectTransform
// gives back the last fingerCenter and leaves diameter alone.
Vector3 GuideMaskItem::GetCenter() {
    KDV_HOTPATCH(Vector3, GuideMaskItem, GetCenter);
    auto* rect = dynamic_cast<RectTransform*>(permeateTrans.Get());
    if (!rect) return {fingerCenter.x, fingerCenter.y, 0};
    const auto c = rect->GetWorldCorners();
    std::copy(c.begin(), c.end(), corners.begin());
    platform::uikit::Canvas* canvas = RootCanvas();
    const Vector2 bottomLeft = WordToCanvasPos(canvas, corners[0]);
    const Vector2 topRight = WordToCanvasPos(canvas, corners[2]);
    // Half the diagonal is the distance from the centre to a corner, so a round hole of that size
    // takes in the whole rectangle. A target of 300 by 400 canvas units has a diagonal of 500 and
    // gets 250.
    diameter = TransformUtil::GetDistance(bottomLeft, topRight) / 2;
    // The middle is found from the bottom-left corner plus half the width and half the height.
    // With corners[0].x at 100 and corners[3].x at 400, x becomes 100 + 300 / 2 = 250.
    const Vector3 centerWorld{corners[0].x + (corners[3].x - corners[0].x) / 2,
                              corners[0].y + (corners[1].y - corners[0].y) / 2, 0};
    Vector2 local{0, 0};
    if (RectTransform* safe = SafeArea())
        platform::uikit::RectConversion::ScreenPointToLocalPointInRectangle(*safe, {centerWorld.x, centerWorld.y},
                                                                            CameraOnCanvasObject(canvas), local);
    return {local.x, local.y, 0};
}

// Gives the direction from one point to the other in degrees, counter-clockwise from the positive
// x axis. From {0, 0} to {0, -5} atan2 yields -90, which is raised to 270. Points closer together
// than 1e-5 count as the same and give 0, which avoids dividing by a zero length.
float GuideMaskItem::GetAngle(Vector2 from, Vector2 to) {
    KDV_HOTPATCH(float, GuideMaskItem, GetAngle, from, to);
    Vector2 d = to - from;
    const float length = glm::length(d);
    d = length > 1e-5f ? d / length : Vector2{0, 0};
    float angle = std::atan2(d.y, d.x) * kRadToDeg;
    if (angle < 0) angle += 360.0f;
    return angle;
}

// ---- switches ----

void GuideMaskItem::SetMaskRaycast(bool active) {
    KDV_HOTPATCH(void, GuideMaskItem, SetMaskRaycast, active);
    isForceGuide = active;
    if (maskImage) maskImage->SetRaycastTarget(active);
}

// Changes only the flag; whether the image catches touches stays as SetMaskRaycast or the template
// left it.
void GuideMaskItem::SetForceGuide() {
    KDV_HOTPATCH(void, GuideMaskItem, SetForceGuide);
    isForceGuide = true;
}

void GuideMaskItem::HideMaskImage() {
    KDV_HOTPATCH(void, GuideMaskItem, HideMaskImage);
    showMaskImage = false;
    // Only the colour is cleared. The image object stays active and its raycast setting is
    // untouched, so a force guide can go on catching touches without darkening the screen.
    if (maskImage) maskImage->SetColor({0, 0, 0, 0});
}

// ---- target used ----

void GuideMaskItem::UnhookTarget() {
    if (button_ && buttonListener_) button_->onClick.RemoveListener(buttonListener_);
    if (toggle_ && toggleListener_) toggle_->onValueChanged.RemoveListener(toggleListener_);
    if (worldTrigger_ && worldClickHandler_) worldTrigger_->RemovePointerClickEvent(worldClickHandler_);
    buttonListener_ = toggleListener_ = 0;
}

// The listener goes first, so a callback that raises the same click again does not come back here.
// The callback runs before DestroyThis, while the mask is still up.
void GuideMaskItem::OnButtonClick() {
    if (button_ && buttonListener_) button_->onClick.RemoveListener(buttonListener_);
    buttonListener_ = 0;
    if (callback) callback();
    DestroyThis(false);
}

void GuideMaskItem::OnToggleChanged(bool isOn) {
    // Switching off does not count as using the target: the listener stays, and the mask waits for
    // a change to on.
    if (!isOn) return;
    if (toggle_ && toggleListener_) toggle_->onValueChanged.RemoveListener(toggleListener_);
    toggleListener_ = 0;
    if (callback) callback();
    DestroyThis(false);
}

// Follows the order of OnButtonClick: unhook, run the callback, close. The event data is not
// needed, as the trigger sits on the target itself.
void GuideMaskItem::OnWorldClick(platform::uikit::PointerEventData*) {
    if (worldTrigger_ && worldClickHandler_) worldTrigger_->RemovePointerClickEvent(worldClickHandler_);
    if (callback) callback();
    DestroyThis(false);
}

void GuideMaskItem::OnMaskImageClick() {
    // Runs on each tap on the mask and is kept afterwards, while StepSoftGuide clears it before
    // its single call.
    if (bgClickCallback) bgClickCallback();
    if (!isForceGuide || !showItemData) return;
    const Vector2 screen = platform::engine::Engine::Current().input().mousePosition;
    Vector2 local{0, 0};
    TransformUtil::ScreenToUGUIPosition(SafeArea(), {screen.x, screen.y, 0}, local);
    // Both points are in safe-area coordinates. With a diameter of 250, a tap 200 from the centre
    // counts as on the target and is ignored, while one 300 away brings up the ring tip.
    if (TransformUtil::GetDistance(local, fingerCenter) < diameter) return;
    showItemData->showRingTip = true;
    // The next automatic tip comes a full interval after this tap.
    if (showRingTipTimer) {
        UnRegisterRingTipTimer();
        RegisterRingTipTimer();
    }
}

// Raises the control's own event, as if the player had used it, so other listeners on the control
// run too. This mask's listener is among them while it is hooked, and it runs the callback and
// closes the mask.
void GuideMaskItem::DoClickCallBack() {
    KDV_HOTPATCH(void, GuideMaskItem, DoClickCallBack);
    switch (clickEventType) {
        case ClickEventType::UIToggle:
            // Passing true matters, because OnToggleChanged ignores false.
            if (toggle_) toggle_->onValueChanged.Invoke(true);
            break;
        case ClickEventType::UIButton:
            if (button_) button_->onClick.Invoke();
            break;
        case ClickEventType::UnDefine: break;
    }
}

// ---- closing ----

platform::engine::Routine GuideMaskItem::CloseNextFrame(bool isBreak) {
    co_await platform::engine::NextFrame{};
    DestroyThis(isBreak);
}

void GuideMaskItem::DestroyThis(bool isBreak) {
    KDV_HOTPATCH(void, GuideMaskItem, DestroyThis, isBreak);
    if (isDestroy) return;
    // Set before anything else, so a second call made from inside the removal or onBreakCallback
    // returns at the check above. TakeEffect reads it too, to turn away effects that arrive after
    // closing.
    isDestroy = true;
    if (KDV::UI::UIManager* manager = KDV::UI::UIManager::Instance()) manager->RemoveItem(sceneObject());
    else SceneObject::Destroy(sceneObject());
    // Nothing here parents the effect to the mask, so removing the mask object would not take it
    // along.
    if (effect) {
        SceneObject::Destroy(effect.Get());
        KDV::Asset::AssetManager::Prefab().ReleaseFromAssetName(EFFECT_PATH, false);
        effect = nullptr;
    }
    // The click handlers close with false, so a used target does not run this callback; the soft
    // guide closes with true.
    if (isBreak && onBreakCallback) onBreakCallback();
    UnRegisterRingTipTimer();
}

void GuideMaskItem::OnDestroy() {
    // Destroyed without DestroyThis (scene change): leave no listener or timer behind.
    UnhookTarget();
    UnRegisterRingTipTimer();
}

// ---- fingers ----

GuideShowItemData& GuideMaskItem::EnsureShowItemData() {
    if (!showItemData) showItemData = std::make_shared<GuideShowItemData>();
    return *showItemData;
}

// Only records what to show; ApplyShowItem hands it over on the next Update. Call it before Start
// runs if the repeated ring tips are wanted, since Start sets up their timer only when the data
// already exists.
void GuideMaskItem::ShowFinger(int dir, bool showRing, bool playAnim) {
    KDV_HOTPATCH(void, GuideMaskItem, ShowFinger, dir, showRing, playAnim);
    GuideShowItemData& data = EnsureShowItemData();
    data.showFingerClick = true;
    data.moveFinger = false;
    data.showRing = showRing;
    data.playAnim = playAnim;
    data.direction = static_cast<CursorDirection>(dir);
}

// Setting moveFinger keeps Start from setting up ring tips for a sliding finger. The data is
// written even if the object has no GuideShowItem; only the movement and the arrow need one.
void GuideMaskItem::MoveFinger(Vector2 start, Vector2 end, int dir, GuideArrowType showArrowType, bool showRing,
                               bool playAnim) {
    KDV_HOTPATCH(void, GuideMaskItem, MoveFinger, start, end, dir, static_cast<int>(showArrowType), showRing, playAnim);
    GuideShowItemData& data = EnsureShowItemData();
    data.showFingerClick = false;
    data.moveFinger = true;
    data.showRing = showRing;
    data.playAnim = playAnim;
    data.direction = static_cast<CursorDirection>(dir);
    auto* showItem = sceneObject()->GetComponent<KDV::UI::GuideShowItem>();
    if (!showItem) return;
    showItem->MoveCursor(start, end, kFingerMoveTime, -1);
    Vector3 rotation{0, 0, 0};
    // Only the ELIMINATE arrow is turned to suit the slide; other kinds keep a zero rotation.
    if (showArrowType == GuideArrowType::ELIMINATE) rotation.z = GetAngle(end - start, {-1, 0});
    showItem->ShowArrow(showArrowType, start, rotation);
}

// This variant shifts the arrow away from the finger's path and does not rotate it. With start
// {10, 20} and arrowOffset {0, 30} the arrow appears at {10, 50}, while the finger still starts at
// {10, 20}.
void GuideMaskItem::MoveFinger(Vector2 start, Vector2 end, Vector2 arrowOffset, int dir, GuideArrowType showArrowType,
                               bool showRing, bool playAnim) {
    GuideShowItemData& data = EnsureShowItemData();
    data.showFingerClick = false;
    data.moveFinger = true;
    data.showRing = showRing;
    data.playAnim = playAnim;
    data.direction = static_cast<CursorDirection>(dir);
    data.arrowOffset = arrowOffset;
    auto* showItem = sceneObject()->GetComponent<KDV::UI::GuideShowItem>();
    if (!showItem) return;
    showItem->MoveCursor(start, end, kFingerMoveTime, -1);
    showItem->ShowArrow(showArrowType, start + arrowOffset, {0, 0, 0});
}

// ---- slide effect ----

void GuideMaskItem::GetEliminateEffect(std::function<void(SceneObject*)> cb) {
    if (!cb) return;
    auto& cache = KDV::Asset::AssetManager::Prefab();
    if (KDV::Asset::PatchManager::Instance().IsPatchAlready(KDV::Asset::AssetType::Prefab)) {
        cb(cache.GetInstanceSync(EFFECT_PATH));
        return;
    }
    cache.GetInstance(EFFECT_PATH, std::move(cb));
}

void GuideMaskItem::TakeEffect(SceneObject* instance, const std::function<void(SceneObject&)>& place) {
    if (!instance) return;
    // IsGuideMaskShowed reads the shared mask reference, so the mask has to be stored there before
    // an effect is requested: on the synchronous path this check runs straight away and would
    // destroy the instance.
    if (!KDV::UI::GuideMask::IsGuideMaskShowed() || isDestroy) {
        SceneObject::Destroy(instance);
        return;
    }
    // One effect per mask: an earlier one would otherwise outlive the mask.
    if (effect && effect.Get() != instance) SceneObject::Destroy(effect.Get());
    effect = instance;
    place(*instance);
}

// The arrival of an effect instance for this mask; a mask gone meanwhile leaves nothing behind.
static std::function<void(platform::engine::SceneObject*)> EffectArrival(
    Ref<GuideMaskItem> self, std::function<void(GuideMaskItem&, platform::engine::SceneObject*)> take) {
    return [self, take](platform::engine::SceneObject* instance) {
        if (GuideMaskItem* item = self.Get()) take(*item, instance);
        else if (instance) platform::engine::SceneObject::Destroy(instance);
    };
}

void GuideMaskItem::ShowEliminateSlideEffect(Vector2 from, Vector2 to, Vector3 worldPositionCenter) {
    KDV_HOTPATCH(void, GuideMaskItem, ShowEliminateSlideEffect, from, to, worldPositionCenter);
    // Nearly equal y values mean a horizontal slide. From {0, 50} to {200, 50} the effect keeps
    // zero rotation; from {0, 0} to {0, 200} it is turned 90 degrees about the y axis.
    const bool horizontal = platform::engine::math::Approximately(from.y, to.y);
    GetEliminateEffect(EffectArrival(this, [=](GuideMaskItem& item, SceneObject* instance) {
        item.TakeEffect(instance, [&](SceneObject& e) {
            e.transform().SetPosition(worldPositionCenter);
            e.transform().SetEulerAngles(horizontal ? Vector3{0, 0, 0} : Vector3{0, 90, 0});
        });
    }));
}

void GuideMaskItem::ShowEliminateSlideEffect(Vector2 from, Vector2 to, Vector3 worldPositionCenter,
                                             SceneObject* board) {
    KDV_HOTPATCH(void, GuideMaskItem, ShowEliminateSlideEffect_ForMatch3Lite, from, to, worldPositionCenter, board);
    const bool horizontal = platform::engine::math::Approximately(from.y, to.y);
    // Held as a Ref because the effect may arrive after the board has been destroyed.
    Ref<SceneObject> boardRef = board;
    GetEliminateEffect(EffectArrival(this, [=](GuideMaskItem& item, SceneObject* instance) {
        item.TakeEffect(instance, [&](SceneObject& e) {
            // Parenting comes before placing, so the world position set next holds whatever the
            // board's own transform is. The angles are local and therefore turn with the board.
            GameObjectExtention::SetParent(&e, boardRef.Get(), false);
            e.transform().SetPosition(worldPositionCenter);
            e.transform().SetLocalEulerAngles(horizontal ? Vector3{90, 90, 90} : Vector3{0, 90, 90});
        });
    }));
}

// Here the caller states the direction instead of giving two points: isCross true gets the
// rotation that the first overload uses for a horizontal slide.
void GuideMaskItem::ShowEliminateSlideEffect(Vector3 worldPositionCenter, bool isCross) {
    KDV_HOTPATCH(void, GuideMaskItem, ShowEliminateSlideEffect_PuzzleMaze, worldPositionCenter, isCross);
    GetEliminateEffect(EffectArrival(this, [=](GuideMaskItem& item, SceneObject* instance) {
        item.TakeEffect(instance, [&](SceneObject& e) {
            e.transform().SetPosition(worldPositionCenter);
            e.transform().SetEulerAngles(isCross ? Vector3{0, 0, 0} : Vector3{0, 90, 0});
        });
    }));
}

// ---- frames ----

void GuideMaskItem::RegisterRingTipTimer() {
    Timer* timer = Timer::Instance();
    if (!timer) return;
    Ref<GuideMaskItem> self = this;
    showRingTipTimer = timer->Register(TimerCallBack::FromCallable([self](const std::vector<EventArg>&) {
                                           GuideMaskItem* item = self.Get();
                                           if (item && item->showItemData) item->showItemData->showRingTip = true;
                                       }),
                                       GuideShowItemData::RINGTIP_INTERVAL, -1);
}

void GuideMaskItem::UnRegisterRingTipTimer() {
    if (!showRingTipTimer) return;
    if (Timer* timer = Timer::Instance()) timer->UnRegister(showRingTipTimer);
    // Clearing the handle makes repeated calls harmless, which matters because DestroyThis and
    // OnDestroy both come through here.
    showRingTipTimer.reset();
}

void GuideMaskItem::Start() {
    if (maskImage)
        if (auto* button = maskImage->sceneObject()->GetComponent<platform::uikit::Button>())
            maskImageListener_ = button->onClick.AddListener([self = Ref<GuideMaskItem>(this)] {
                if (GuideMaskItem* item = self.Get()) item->OnMaskImageClick();
            });
    if (showItemData && !showItemData->moveFinger) {
        // A force guide shows its ring tip at once, while a soft guide waits for the timer's first
        // interval.
        showItemData->showRingTip = isForceGuide;
        RegisterRingTipTimer();
    }
}

// FollowTarget runs before ApplyShowItem so that the finger and ring get this frame's centre and
// size. StepSmoothing comes first and therefore eases towards the diameter measured in the
// previous frame.
void GuideMaskItem::Update() {
    StepSmoothing();
    FollowTarget();
    StepSoftGuide();
    ApplyShowItem();
}

// Eases current towards diameter, with yVelocity carrying the speed from one frame to the next.
// Once a step no longer changes the value noticeably, the material is left alone.
void GuideMaskItem::StepSmoothing() {
    const float r = platform::engine::math::SmoothDamp(current, diameter, yVelocity, kSmoothTime,
                                                       platform::engine::Time::deltaTime());
    if (platform::engine::math::Approximately(r, current)) return;
    current = r;
    SetSlider();
}

// Measures an interface target anew each frame, so the hole and the finger keep up when it moves,
// and GetCenter renews diameter when it is resized. Once the target is destroyed the hole stays at
// its last place.
void GuideMaskItem::FollowTarget() {
    if (!isUI || !permeateTrans) return;
    const Vector3 position = GetCenter();
    SetHoleCenter(position);
    fingerCenter = {position.x, position.y};
}

void GuideMaskItem::StepSoftGuide() {
    if (isForceGuide) return;
    const auto& input = platform::engine::Engine::Current().input();
    if (input.touchCount() == 0) return;
    // Only the first touch is followed; further fingers do not affect the guide.
    const platform::engine::Touch& touch = input.touches.front();
    switch (touch.phase) {
        case platform::engine::TouchPhase::Began:
            pressedTime = platform::engine::Time::realtimeSinceStartup();
            pressedMousePosition = touch.position;
            break;
        case platform::engine::TouchPhase::Moved:
            // A held touch is judged only when it moves. Pressed at {100, 100}, a move to {103,
            // 104} is exactly 5 pixels and keeps the mask; {104, 104} is about 5.7 and closes it,
            // as does any move more than half a second after the press.
            if (platform::engine::Time::realtimeSinceStartup() - pressedTime > kSoftHoldTime ||
                TransformUtil::GetDistance(touch.position, pressedMousePosition) > kSoftMovePixels)
                StartRoutine(CloseNextFrame(true));
            break;
        case platform::engine::TouchPhase::Ended:
        case platform::engine::TouchPhase::Canceled:
            if (bgClickCallback) {
                // Moved out and cleared before the call, so it runs at most once, and a new
                // bgClickCallback set from inside it is not wiped afterwards.
                Action once = std::move(bgClickCallback);
                bgClickCallback = nullptr;
                once();
            }
            StartRoutine(CloseNextFrame(true));
            break;
        case platform::engine::TouchPhase::Stationary: break;
    }
}

void GuideMaskItem::ApplyShowItem() {
    // The show item is called each frame even when no finger was requested; the data pointer is
    // null then, while the centre and size are still passed.
    if (auto* showItem = sceneObject()->GetComponent<KDV::UI::GuideShowItem>())
        showItem->ApplyShowItemData(showItemData.get(), fingerCenter, diameter);
}
