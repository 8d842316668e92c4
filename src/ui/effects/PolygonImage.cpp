/*
 * Decides whether a touch at a screen point belongs to the image by projecting the point onto the
 * image's rectangle and testing it against the polygon collider. A missing collider, a missing
 * rect or a failed projection refuses the touch.
 */
#include "ui/effects/PolygonImage.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"

platform::engine::PolygonCollider2D* PolygonImage::Polygon() {
    // A lookup that finds nothing is not remembered, so a collider added later is still found.
    if (!m_polygon) m_polygon = sceneObject()->GetComponent<platform::engine::PolygonCollider2D>();
    return m_polygon.Get();
}

bool PolygonImage::IsRaycastLocationValid(platform::engine::Vector2 screenPoint,
                                          platform::engine::Camera* eventCamera) {
    platform::engine::PolygonCollider2D* polygon = Polygon();
    if (!polygon) {
        // An authoring fault: the image cannot decide, so it takes no touch.
        platform::engine::EngineLog::Error("PolygonImage on " + sceneObject()->name() + " has no PolygonCollider2D");
        return false;
    }
    const auto* rt = rectTransform();
    platform::engine::Vector3 world;
    if (!rt ||
        !platform::uikit::RectConversion::ScreenPointToWorldPointInRectangle(*rt, screenPoint, eventCamera, world))
        return false;
    // The collider is flat, so the depth of the world point is dropped.
    return polygon->OverlapPoint({world.x, world.y});
}
