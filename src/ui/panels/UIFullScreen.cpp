/*
 * Shifts the object vertically by the safe area's centre value on its first frame and, when
 * allowed, sizes it to the full screen.
 */
#include "ui/panels/UIFullScreen.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

void UIFullScreen::Start() {
    auto* rt = dynamic_cast<platform::uikit::RectTransform*>(&transform());
    UIGlobal* root = UIGlobal::Instance();
    if (!rt || !root) return;
    rt->SetAnchoredPosition({0, root->GetSafeAreaCenter()});
    if (!allowSetSizeDelta) return;
    // With both anchors on one point, the size delta is the object's absolute size.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta(
        {static_cast<float>(root->FullScreenSizeWidth()), static_cast<float>(root->FullScreenSizeHeight())});
}
