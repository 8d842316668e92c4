/*
 * Finds its own rectangle once, then copies only while both references are set.
 */
#include "ui/layout/RectTransformFollow.h"

#include "platform/uikit/RectTransform.h"

void RectTransformFollow::Start() { rt = dynamic_cast<platform::uikit::RectTransform*>(&transform()); }

void RectTransformFollow::LateUpdate() {
    if (rt && target) rt->SetAnchoredPosition(target->anchoredPosition());
}
