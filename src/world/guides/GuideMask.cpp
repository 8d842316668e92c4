/*
 * Puts a guide mask over a button, toggle, world object or screen position and steers it
 * afterwards. The Show methods for masks create an item through MakeMask, which records its object
 * in guideMask; the later calls reach that item through GetItem and do nothing when there is none.
 * So a mask has to be shown before its finger, raycast or break callback is set. GuideMask2 is a
 * second mask that only the shown test and the forced removal take into account.
 */
#include "world/guides/GuideMask.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Toggle.h"
#include "ui/UIGlobal.h"
#include "ui/panels/UIManager.h"
#include "world/guides/GuideMask2.h"
#include "world/guides/GuideMaskItem.h"
#include "world/guides/GuideShowItem.h"

namespace KDV::UI {

using platform::engine::EngineLog;
using platform::engine::Ref;

GuideMaskItem* GuideMask::MakeMask() {
    UIManager* manager = UIManager::Instance();
    SceneObject* obj = manager ? manager->GetItemSync(kMaskAsset) : nullptr;
    // Assigned before the null test, so a failed load also clears the reference to the previous
    // mask.
    guideMask = obj;
    if (!obj) return nullptr;
    obj->SetActive(true);
    return obj->GetComponent<GuideMaskItem>();
}

// Looks the node up below the safe area. A missing UIGlobal, a missing safe area and an unknown
// path all end in the same warning, and the callback is then dropped without being called.
void GuideMask::ShowGuideMaskByNode(const std::string& permeateNode, Action callback) {
    UIGlobal* root = UIGlobal::Instance();
    platform::uikit::RectTransform* safe = root ? root->safeAreaRectTransform.Get() : nullptr;
    platform::engine::Transform* node = safe ? safe->Find(permeateNode) : nullptr;
    if (!node) {
        EngineLog::Warning(std::string(kNodeMissing) + permeateNode);
        return;
    }
    ShowOnNode(node->sceneObject(), permeateNode, std::move(callback));
}

void GuideMask::ShowGuideMaskByUIButton(SceneObject* node, Action callback) {
    if (!node) {
        EngineLog::Warning(kNodeMissing);
        return;
    }
    ShowOnNode(node, {}, std::move(callback));
}

// Accepts only a node with a Button or a Toggle, and checks this before MakeMask so that an
// unsuitable node creates no mask. A node that has both is treated as a button.
void GuideMask::ShowOnNode(SceneObject* node, const std::string& nodeName, Action callback) {
    Ref<platform::uikit::Button> button = node->GetComponent<platform::uikit::Button>();
    Ref<platform::uikit::Toggle> toggle = node->GetComponent<platform::uikit::Toggle>();
    if (!button && !toggle) {
        EngineLog::Warning(std::string(kNodeWithoutEvent) + nodeName);
        return;
    }
    GuideMaskItem* item = MakeMask();
    if (!item) return;
    // The references are tested again because the component may have gone while the mask was being
    // made; if neither is left, a warning is logged instead.
    if (button) item->ShowMask(button.Get(), std::move(callback));
    else if (toggle) item->ShowMask(toggle.Get(), std::move(callback));
    else EngineLog::Warning(kNodeDestroyed);
}

void GuideMask::ShowGuideMaskByWorldButton(platform::engine::Transform* worldButton, Action callback, float radius) {
    if (GuideMaskItem* item = MakeMask()) item->ShowMask(worldButton, std::move(callback), radius);
}

void GuideMask::ShowGuideMaskByUIPosition(Vector2 uiPosition, Action bgClickCallback, float radius) {
    if (GuideMaskItem* item = MakeMask()) item->ShowMask(uiPosition, std::move(bgClickCallback), radius);
}

bool GuideMask::IsGuideMaskShowed() {
    KDV_HOTPATCH_STATIC(bool, GuideMask, IsGuideMaskShowed);
    if (guideMask) return true;
    // Scripts get one answer for both masks: true when either of them is up.
    return GuideMask2::IsGuideMaskShowed();
}

// Finds the component afresh on each call, so no item pointer is kept beyond the object's life;
// the result is null when no mask is up.
GuideMaskItem* GuideMask::GetItem() {
    SceneObject* obj = guideMask.Get();
    return obj ? obj->GetComponent<GuideMaskItem>() : nullptr;
}

void GuideMask::SetMaskRaycast(bool active) {
    KDV_HOTPATCH_STATIC(void, GuideMask, SetMaskRaycast, active);
    if (GuideMaskItem* item = GetItem()) item->SetMaskRaycast(active);
}

void GuideMask::SetForceGuide() {
    KDV_HOTPATCH_STATIC(void, GuideMask, SetForceGuide);
    if (GuideMaskItem* item = GetItem()) item->SetForceGuide();
}

void GuideMask::HideMaskImage() {
    KDV_HOTPATCH_STATIC(void, GuideMask, HideMaskImage);
    if (GuideMaskItem* item = GetItem()) item->HideMaskImage();
}

void GuideMask::ForceDestroyGuideMask(bool isBreak) {
    KDV_HOTPATCH_STATIC(void, GuideMask, ForceDestroyGuideMask, isBreak);
    // isBreak goes to this mask's item only; the second mask is destroyed without it.
    if (GuideMaskItem* item = GetItem()) item->DestroyThis(isBreak);
    // Cleared here so that this mask counts as not shown from now on, whatever state DestroyThis
    // leaves the object in.
    guideMask = nullptr;
    if (GuideMask2::IsGuideMaskShowed()) GuideMask2::DestroyGuideMask();
}

void GuideMask::SetBreakGuideMaskCallback(Action onBreakCallback) {
    // The callback is stored on the current item, not in this class, so without a mask it is
    // discarded.
    if (GuideMaskItem* item = GetItem()) item->onBreakCallback = std::move(onBreakCallback);
}

void GuideMask::ShowFinger_Click(int direction) {
    KDV_HOTPATCH_STATIC(void, GuideMask, ShowFinger_Click, direction);
    // The click finger stays in one place, unlike the slide variants below, which move it between
    // two points.
    if (GuideMaskItem* item = GetItem()) item->ShowFinger(direction, true, true);
}

void GuideMask::ShowFinger_EliminateSlide(Vector2 from, Vector2 to, Vector3 worldPositionCenter, int direction) {
    KDV_HOTPATCH_STATIC(void, GuideMask, ShowFinger_EliminateSlide, from, to, worldPositionCenter, direction);
    GuideMaskItem* item = GetItem();
    if (!item) return;
    // The slide effect and the finger are separate steps on the same item; both get the same from
    // and to, so they describe one slide.
    item->ShowEliminateSlideEffect(from, to, worldPositionCenter);
    item->MoveFinger(from, to, direction, GuideArrowType::ELIMINATE, false, false);
}

void GuideMask::ShowFinger_EliminateSlide_ForMatch3Lite(Vector2 from, Vector2 to, Vector3 worldPositionCenter,
                                                        int direction, SceneObject* match3LiteBoard) {
    KDV_HOTPATCH_STATIC(void, GuideMask, ShowFinger_EliminateSlide_ForMatch3Lite, from, to, worldPositionCenter,
                        direction, match3LiteBoard);
    GuideMaskItem* item = GetItem();
    if (!item) return;
    // Differs from the plain eliminate slide only in handing the board object to the effect.
    item->ShowEliminateSlideEffect(from, to, worldPositionCenter, match3LiteBoard);
    item->MoveFinger(from, to, direction, GuideArrowType::ELIMINATE, false, false);
}

void GuideMask::ShowFinger_EliminateSlide_PuzzleMaze(Vector2 from, Vector2 to, Vector3 worldPositionCenter,
                                                     bool isCross, int direction) {
    KDV_HOTPATCH_STATIC(void, GuideMask, ShowFinger_EliminateSlide_PuzzleMaze, from, to, worldPositionCenter, isCross,
                        direction);
    GuideMaskItem* item = GetItem();
    if (!item) return;
    // This effect is placed by its centre and isCross alone; from and to serve only the finger.
    item->ShowEliminateSlideEffect(worldPositionCenter, isCross);
    item->MoveFinger(from, to, direction, GuideArrowType::ELIMINATE, false, false);
}

void GuideMask::ShowFinger_RadarSlide(Vector2 from, Vector2 to, int direction) {
    KDV_HOTPATCH_STATIC(void, GuideMask, ShowFinger_RadarSlide, from, to, direction);
    if (GuideMaskItem* item = GetItem())
        item->MoveFinger(from, to, {0, 0}, direction, GuideArrowType::RADAR, false, false);
}

void GuideMask::HideCursor() {
    KDV_HOTPATCH_STATIC(void, GuideMask, HideCursor);
    // Works on guideShowItem rather than the mask item, so it does not depend on guideMask; an
    // inactive show item is left untouched.
    if (guideShowItem && guideShowItem->sceneObject()->activeSelf()) guideShowItem->HideCursor();
}

void GuideMask::HideRing() {
    KDV_HOTPATCH_STATIC(void, GuideMask, HideRing);
    if (guideShowItem && guideShowItem->sceneObject()->activeSelf()) guideShowItem->HideRing();
}

void GuideMask::DoClickCallBack() {
    KDV_HOTPATCH_STATIC(void, GuideMask, DoClickCallBack);
    if (GuideMaskItem* item = GetItem()) item->DoClickCallBack();
}

}  // namespace KDV::UI
