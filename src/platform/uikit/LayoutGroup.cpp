/*
 * Supplies what concrete layout groups share: finding the children to place, measuring them,
 * turning an alignment into a fraction and writing the resulting rects.
 * ForceRebuildLayoutImmediate drives whole subtrees from the bottom up.
 */
#include "platform/uikit/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    // Inactive children and those without a RectTransform take up no space.
    for (engine::Transform* child : transform().children())
        if (auto* rt = dynamic_cast<RectTransform*>(child); rt && child->sceneObject()->activeSelf()) out.push_back(rt);
    return out;
}

float LayoutGroup::ChildPreferred(RectTransform* child, int axis) {
    engine::SceneObject* obj = child->sceneObject();
    // An enabled group decides alone, even when it answers 0; the graphics are asked only without
    // one.
    if (auto* group = obj->GetComponent<LayoutGroup>(); group && group->enabled())
        return axis == 0 ? group->preferredWidth() : group->preferredHeight();
    float best = 0;
    for (auto* g : obj->GetComponents<Graphic>())
        if (g->enabled()) best = std::max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
    // Nothing asked for a size, so the present one stands.
    if (best > 0) return best;
    const Rect r = child->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2, row 1,
    // giving 1.0 across and 0.5 down.
    const int a = static_cast<int>(childAlignment);
    const int step = axis == 0 ? a % 3 : a / 3;
    return static_cast<float>(step) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform* rect) {
    // An inactive object ends the descent, leaving its whole subtree untouched.
    if (!rect || !rect->sceneObject()->activeInHierarchy()) return;
    for (engine::Transform* child : rect->children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) ForceRebuildLayoutImmediate(rt);
    // Fitters run before the groups on the same object, so the groups place children in the rect
    // the fitters leave behind.
    for (auto* fitter : rect->sceneObject()->GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->SetLayout();
    for (auto* group : rect->sceneObject()->GetComponents<LayoutGroup>())
        if (group->enabled()) group->SetLayout();
}

}  // namespace platform::uikit
