#pragma once
#include <string>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/RectTransform.h"

namespace uitest {

using namespace platform::engine;
using namespace platform::uikit;

inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition = {0, 0}) {
    auto* obj = SceneObject::Create(name);
    auto* rt = EnsureRectTransform(obj);
    if (parent) rt->SetParent(parent, false);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

// A screen-overlay root canvas with a raycaster: world units are screen pixels.
inline Canvas* MakeOverlayCanvas(const std::string& name = "Canvas") {
    auto* obj = SceneObject::Create(name);
    auto* canvas = obj->AddComponent<Canvas>();
    obj->AddComponent<GraphicRaycaster>();
    return canvas;
}

// A child rect with centre anchors at an absolute position of its parent's rect centre.
inline RectTransform* Box(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, centre);
}

}  // namespace uitest
