#pragma once
#include <optional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/uikit/RaycastFilter.h"

namespace platform::uikit {

class RectTransform;

// What the masks and rectangular clips share: their contents show, and take hits, only inside
// the clip's rectangle (overlapped with the clips above it). Nothing is drawn; the rectangles
// are world-space (the x, y of the world corners) and the hit test is real.
class RectClip : public engine::Component, public RaycastFilter {
public:
    RectTransform* rectTransform() const;
    // The clip's own area: its rectangle, shrunk by its padding.
    engine::Rect area() const;
    // What its contents may show in: its area overlapped with every clip above it.
    engine::Rect clipRect() const;
    // A point outside the area hits nothing below it.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

    // The overlap of the areas of every active clip on the object and above it; none when
    // nothing there clips.
    static std::optional<engine::Rect> ClipOf(const engine::SceneObject* obj);
    // The axis-aligned world rectangle of a rect transform, shrunk by (left, bottom, right, top).
    static engine::Rect WorldRect(const RectTransform& rect, engine::Vector4 padding = {0, 0, 0, 0});
    // The overlap of two rectangles; zero-sized where they do not meet.
    static engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);

protected:
    // Insets of the area (left, bottom, right, top).
    virtual engine::Vector4 areaPadding() const { return {0, 0, 0, 0}; }
};

}  // namespace platform::uikit
