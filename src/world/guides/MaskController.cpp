/*
 * Runs a guide mask that cuts a circular or rectangular hole over a UI node and closes when the
 * hole's button is clicked. ShowGuidCircle and ShowGuidRect fill the show data, place the hole
 * through Focus and then let the shape mask read it. Update passes the same data to the show item,
 * while a timer started in Start asks for a ring tip at intervals. DestroyThis and OnDestroy both
 * release that timer.
 */
#include "world/guides/MaskController.h"

#include "core/timers/Timer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/panels/UIManager.h"
#include "world/guides/CircleMask.h"
#include "world/guides/GuideShowItem.h"
#include "world/guides/RectMask.h"

using platform::engine::Vector2;
using platform::engine::Vector3;

void MaskController::CreateShowItemData(int direction) {
    KDV_HOTPATCH(void, MaskController, CreateShowItemData, direction);
    // An existing object is reused, so flags not set below, such as a waiting showRingTip, survive
    // a second call.
    if (!showItemData) showItemData = std::make_shared<GuideShowItemData>();
    showItemData->showFingerClick = true;
    showItemData->showRing = true;
    showItemData->playAnim = true;
    showItemData->direction = static_cast<CursorDirection>(direction);
}

// Common part of both shapes. Without a target the hole and material are left as they were, though
// the image's alpha and focusPosition have already changed.
void MaskController::Focus(platform::engine::Transform* node, float alpha, Vector2 holeSize,
                           const platform::engine::MaterialPtr& mat) {
    if (mask) {
        auto c = mask->color();
        c.a = alpha;
        mask->SetColor(c);
    }
    // Must be set before GetCenter, which measures uiNode.
    uiNode = node;
    const Vector3 center = GetCenter();
    focusPosition = {center.x, center.y};
    if (!target) return;
    target->SetSizeDelta(holeSize);
    target->SetAnchoredPosition(focusPosition);
    if (mask && mat) mask->SetMaterial(mat);
}

void MaskController::ShowGuidCircle(platform::engine::Transform* node, float radius, float alpha, int direction) {
    KDV_HOTPATCH(void, MaskController, ShowGuidCircle, node, radius, alpha, direction);
    CreateShowItemData(direction);
    Focus(node, alpha, {radius, radius}, circleMat);
    // Guide reads the target's world corners, so it has to come after Focus has sized and moved
    // the target.
    if (circleMask && target) circleMask->Guide(canvas.Get(), target.Get());
}

void MaskController::ShowGuidRect(platform::engine::Transform* node, float width, float height, float alpha,
                                  int direction) {
    KDV_HOTPATCH(void, MaskController, ShowGuidRect, node, width, height, alpha, direction);
    CreateShowItemData(direction);
    Focus(node, alpha, {width, height}, rectMat);
    if (rectMask && target) rectMask->Guide(canvas.Get(), target.Get());
}

// Gives the node's centre in the local space of the safe area. A node that is not a RectTransform,
// or a missing root or safe area, gives zero, which places the hole at the anchor.
Vector3 MaskController::GetCenter() {
    KDV_HOTPATCH(Vector3, MaskController, GetCenter);
    auto* rect = dynamic_cast<platform::uikit::RectTransform*>(uiNode.Get());
    UIGlobal* root = UIGlobal::Instance();
    if (!rect || !root || !root->safeAreaRectTransform) return {0, 0, 0};
    const auto c = rect->GetWorldCorners();
    std::copy(c.begin(), c.end(), corners.begin());
    // Corner 0 is bottom-left, 1 top-left and 3 bottom-right. With x running from 100 to 300 the
    // centre is 100 + 200 / 2 = 200.
    const Vector2 centerWorld{corners[0].x + (corners[3].x - corners[0].x) / 2,
                              corners[0].y + (corners[1].y - corners[0].y) / 2};
    platform::engine::Camera* cam =
        root->canvas ? root->canvas->sceneObject()->GetComponent<platform::engine::Camera>() : nullptr;
    Vector2 local{0, 0};
    platform::uikit::RectConversion::ScreenPointToLocalPointInRectangle(*root->safeAreaRectTransform, centerWorld, cam,
                                                                        local);
    return {local.x, local.y, 0};
}

void MaskController::Start() {
    targetBtn = target ? target->sceneObject()->GetComponent<platform::uikit::Button>() : nullptr;
    showItem = sceneObject()->GetComponent<KDV::UI::GuideShowItem>();
    if (Timer* timer = Timer::Instance()) {
        // The timer and the click listener may outlive this object, so both callbacks hold a Ref
        // and check it before use.
        platform::engine::Ref<MaskController> self = this;
        // The callback only raises a flag; the tip is shown by the next Update, and requests that
        // come before any show data exists are dropped.
        showRingTipTimer = timer->Register(TimerCallBack::FromCallable([self](const std::vector<EventArg>&) {
                                               MaskController* c = self.Get();
                                               if (c && c->showItemData) c->showItemData->showRingTip = true;
                                           }),
                                           GuideShowItemData::RINGTIP_INTERVAL, -1);
    }
    if (targetBtn)
        targetListener_ = targetBtn->onClick.AddListener([self = platform::engine::Ref<MaskController>(this)] {
            if (MaskController* c = self.Get()) c->OnTargetClick();
        });
}

void MaskController::OnTargetClick() { DestroyThis(); }

// Until the first ShowGuid call the data is null, which keeps finger and ring hidden.
void MaskController::Update() {
    if (KDV::UI::GuideShowItem* item = showItem.Get())
        item->ApplyShowItemData(showItemData.get(), focusPosition, kRingRadius);
}

void MaskController::DestroyThis() {
    KDV_HOTPATCH(void, MaskController, DestroyThis);
    // A second click, or a script call after a click, must not remove the object twice.
    if (isDestroy) return;
    isDestroy = true;
    if (KDV::UI::UIManager* manager = KDV::UI::UIManager::Instance()) manager->RemoveItem(sceneObject());
    else platform::engine::SceneObject::Destroy(sceneObject());
    UnRegisterRingTipTimer();
}

// Clearing the handle makes a second call harmless, which matters because DestroyThis and
// OnDestroy can both run for one mask.
void MaskController::UnRegisterRingTipTimer() {
    if (!showRingTipTimer) return;
    if (Timer* timer = Timer::Instance()) timer->UnRegister(showRingTipTimer);
    showRingTipTimer.reset();
}

void MaskController::OnDestroy() {
    // The button is a separate component, so its listener is taken off explicitly.
    if (targetBtn && targetListener_) targetBtn->onClick.RemoveListener(targetListener_);
    UnRegisterRingTipTimer();
}
