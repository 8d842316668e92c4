/*
 * Shows a round or rectangular guide mask built from one template and tracks it through the static
 * guideMask reference. Both show calls go through MakeMask, which creates, stores and activates
 * the object, and then pass the shape to its controller. IsGuideMaskShowed answers from that same
 * reference, and DestroyGuideMask closes through the controller before clearing it.
 */
#include "world/guides/GuideMask2.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "ui/panels/UIManager.h"
#include "world/guides/MaskController.h"

namespace KDV::UI {

MaskController* GuideMask2::MakeMask() {
    UIManager* manager = UIManager::Instance();
    platform::engine::SceneObject* obj = manager ? manager->GetItemSync(path) : nullptr;
    // Stored even when null, so after a failed creation IsGuideMaskShowed answers false and
    // DestroyGuideMask has nothing to do.
    guideMask = obj;
    if (!obj) return nullptr;
    obj->SetActive(true);
    return obj->GetComponent<MaskController>();
}

void GuideMask2::ShowGuideCircleMask(platform::engine::Transform* node, float radius, float alpha, int direction) {
    KDV_HOTPATCH_STATIC(void, GuideMask2, ShowGuideCircleMask, node, radius, alpha, direction);
    if (MaskController* controller = MakeMask()) controller->ShowGuidCircle(node, radius, alpha, direction);
}

void GuideMask2::ShowGuideRectMask(platform::engine::Transform* node, float width, float height, float alpha,
                                   int direction) {
    KDV_HOTPATCH_STATIC(void, GuideMask2, ShowGuideRectMask, node, width, height, alpha, direction);
    if (MaskController* controller = MakeMask()) controller->ShowGuidRect(node, width, height, alpha, direction);
}

bool GuideMask2::IsGuideMaskShowed() {
    KDV_HOTPATCH_STATIC(bool, GuideMask2, IsGuideMaskShowed);
    return static_cast<bool>(guideMask);
}

void GuideMask2::DestroyGuideMask() {
    KDV_HOTPATCH_STATIC(void, GuideMask2, DestroyGuideMask);
    platform::engine::SceneObject* obj = guideMask.Get();
    if (!obj) return;
    if (auto* controller = obj->GetComponent<MaskController>()) controller->DestroyThis();
    guideMask = nullptr;
}

}  // namespace KDV::UI
