/*
 * Serves as the meeting point for the interface's shared measures and input switches. Safe-area
 * paddings and the background ratio come from static values on CanvasAdapt, while the screen sizes
 * are read from the referenced rectangles at the time of the call. A reference that is not set is
 * tolerated throughout: sizes come back as zero and switches do nothing.
 */
#include "ui/UIGlobal.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/overlays/Tip.h"
#include "ui/overlays/WarningTip.h"

using platform::engine::SceneObject;

// Until this has run, tip and warningTip are empty pointers, so code that runs earlier must check
// them.
void UIGlobal::Start() {
    tip = KDV::UI::Tip::Create();
    warningTip = KDV::UI::WarningTip::Create();
}

float UIGlobal::GetSafeAreaTop() const { return KDV::UI::CanvasAdapt::paddingTop; }

float UIGlobal::GetSafeAreaBottom() const { return KDV::UI::CanvasAdapt::paddingBottom; }

float UIGlobal::GetSafeAreaCenter() const {
    // Unequal paddings move the safe area's middle away from the canvas's by half their
    // difference: 100 at the top and 40 at the bottom give 30, equal paddings give 0.
    return (KDV::UI::CanvasAdapt::paddingTop - KDV::UI::CanvasAdapt::paddingBottom) * 0.5f;
}

float UIGlobal::GetBgScaleRatio() const { return KDV::UI::CanvasAdapt::bgScaleRatio; }

int UIGlobal::FullScreenSizeWidth() const {
    float w = 0, h = 0;
    GetFullScreenSize(w, h);
    return static_cast<int>(w);
}

int UIGlobal::FullScreenSizeHeight() const {
    float w = 0, h = 0;
    GetFullScreenSize(w, h);
    return static_cast<int>(h);
}

void UIGlobal::GetFullScreenSize(float& width, float& height) const {
    // Zeroed first, so the caller gets 0 by 0 and not its own old values when there is no canvas
    // rectangle.
    width = height = 0;
    if (auto* rt = canvasRectTransform.Get()) {
        const auto r = rt->rect();
        width = r.width;
        height = r.height;
    }
}

void UIGlobal::GetSafeScreenSize(float& width, float& height) const {
    width = height = 0;
    if (auto* rt = safeAreaRectTransform.Get()) {
        // Taken from sizeDelta, unlike the full screen size, which comes from the rectangle
        // itself.
        width = rt->sizeDelta().x;
        height = rt->sizeDelta().y;
    }
}

void UIGlobal::SetEventEnable(bool enable) {
    if (auto* events = uiEventSystem.Get()) events->SetEnabled(enable);
}

void UIGlobal::SetInputBlock(bool enable) { SwitchBlocker(block, enable); }

void UIGlobal::SetUIManagerBlock(bool enable) { SwitchBlocker(block_UIManager, enable); }

void UIGlobal::SwitchBlocker(const Ref<SceneObject>& blocker, bool enable) {
    SceneObject* obj = blocker.Get();
    // Compares the object's own flag, not whether its parents are active, so a blocker under an
    // inactive parent can still be prepared.
    if (obj && obj->activeSelf() != enable) obj->SetActive(enable);
}
