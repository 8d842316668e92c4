#pragma once
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RaycastFilter.h"

// An image that takes touches only inside the 2D polygon collider on its object (buttons
// shaped like map regions or hexagons). The ray caster tests the rect first, then this filter.
class PolygonImage : public platform::uikit::Image, public platform::uikit::RaycastFilter {
public:
    // The polygon collider on this object, looked up on first use and kept.
    platform::engine::PolygonCollider2D* Polygon();

    // Templates set two of the image's settings; copies leave it out, as they would carry the
    // image only in part.
    template <class D>
    static void DescribeFields(D& d) {
        using G = platform::uikit::Graphic;
        d.Property("raycastTarget", &G::raycastTarget, &G::SetRaycastTarget, platform::engine::FieldUse::Template);
        d.Property("color", &G::color, &G::SetColor, platform::engine::FieldUse::Template);
    }

    bool IsRaycastLocationValid(platform::engine::Vector2 screenPoint, platform::engine::Camera* eventCamera) override;

private:
    platform::engine::Ref<platform::engine::PolygonCollider2D> m_polygon;
};
