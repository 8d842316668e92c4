#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class LineRenderer;
}

// Draws a circle of `radius` in the x-z plane with its line renderer, `segments` + 1 points
// whose first and last meet; redrawn every frame so edits show at once.
class Tool_DrawCircle : public platform::engine::Component {
public:
    float radius = 1;
    int segments = 50;
    platform::engine::Ref<platform::engine::LineRenderer> lineRenderer;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("radius", &Tool_DrawCircle::radius, Template);
        d.Field("segments", &Tool_DrawCircle::segments, Template);
        d.Field("lineRenderer", &Tool_DrawCircle::lineRenderer, Template);
    }

    void Update() override;

private:
    bool counted_ = false;
};
