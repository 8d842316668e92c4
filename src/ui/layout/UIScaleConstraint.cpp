/*
 * Takes the background ratio from UIGlobal at start and applies it to x and y, then centres the
 * rectangle if isSetPosition is set. Without a UIGlobal instance nothing changes.
 */
#include "ui/layout/UIScaleConstraint.h"

#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

namespace KDV::UI {

void UIScaleConstraint::Start() { SetScaleConstraint(); }

void UIScaleConstraint::SetScaleConstraint() {
    UIGlobal* root = UIGlobal::Instance();
    if (!root) return;
    const float ratio = root->GetBgScaleRatio();
    transform().SetLocalScale({ratio, ratio, 1});
    if (isSetPosition) SetPosition();
}

void UIScaleConstraint::SetPosition() {
    // A plain transform has no anchors or size, so it only gets the scale.
    auto* rt = dynamic_cast<platform::uikit::RectTransform*>(&transform());
    UIGlobal* root = UIGlobal::Instance();
    if (!rt || !root) return;
    // Anchors meeting in one point make the size delta the actual size, whatever the parent
    // measures.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    if (auto* canvasRect = root->canvasRectTransform.Get()) rt->SetPosition(canvasRect->position());
    rt->SetSizeDelta(root->standardAdapterSize);
}

}  // namespace KDV::UI
