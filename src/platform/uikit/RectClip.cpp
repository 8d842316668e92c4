/*
 * Works out the world rectangle that limits what is drawn below an object, and tests pointer
 * positions against the same padded area. Each clip contributes its own area, and ClipOf
 * intersects those found on the way up to the root. An absent result means nothing clips, while a
 * zero-size one means nothing shows.
 */
#include "platform/uikit/RectClip.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

RectTransform* RectClip::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

engine::Rect RectClip::area() const {
    const RectTransform* rt = rectTransform();
    return rt ? WorldRect(*rt, areaPadding()) : engine::Rect{};
}

// Starts at the parent because its own area is added here, whether or not this component is
// enabled; clips above count only while active.
engine::Rect RectClip::clipRect() const {
    const engine::Transform* parent = transform().parent();
    const auto above = parent ? ClipOf(parent->sceneObject()) : std::nullopt;
    return above ? Intersect(area(), *above) : area();
}

bool RectClip::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
    const RectTransform* rt = rectTransform();
    // Without a rect there is no area to test, so every point passes.
    return !rt || RectConversion::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera, areaPadding());
}

// Includes the clips on `obj` itself, so a caller that wants only those above must pass the
// parent.
std::optional<engine::Rect> RectClip::ClipOf(const engine::SceneObject* obj) {
    std::optional<engine::Rect> clip;
    for (const engine::Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->sceneObject()->components())
            if (auto* own = dynamic_cast<const RectClip*>(c.get()); own && own->isActiveAndEnabled())
                clip = clip ? Intersect(*clip, own->area()) : own->area();
    return clip;
}

engine::Rect RectClip::WorldRect(const RectTransform& rect, engine::Vector4 padding) {
    // Taking the extremes of the corners gives an upright box, which for a rotated rect is larger
    // than the rect itself.
    const auto corners = rect.GetWorldCorners();
    float xMin = corners[0].x, yMin = corners[0].y, xMax = xMin, yMax = yMin;
    for (const auto& c : corners) {
        xMin = std::min(xMin, c.x);
        yMin = std::min(yMin, c.y);
        xMax = std::max(xMax, c.x);
        yMax = std::max(yMax, c.y);
    }
    // The padding is in the rect's own units; the world rectangle scales it with the rect.
    const engine::Rect local = rect.rect();
    // A rect 100 wide that spans 200 in the world has scale 2, so a padding of 10 trims 20. A zero
    // size uses 1 to avoid dividing by zero.
    const float sx = local.width != 0 ? (xMax - xMin) / local.width : 1;
    const float sy = local.height != 0 ? (yMax - yMin) / local.height : 1;
    xMin += padding.x * sx;
    yMin += padding.y * sy;
    xMax -= padding.z * sx;
    yMax -= padding.w * sy;
    // Padding larger than the rect leaves a size of zero, never a negative one.
    return {xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin)};
}

engine::Rect RectClip::Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give zero size, and intersecting that again keeps the area
    // empty.
    if (xMax < xMin || yMax < yMin) return {xMin, yMin, 0, 0};
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace platform::uikit
