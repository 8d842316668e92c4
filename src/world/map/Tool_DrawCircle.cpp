/*
 * Spaces points evenly by angle and writes them to the line renderer each frame.
 */
#include "world/map/Tool_DrawCircle.h"

#include <cmath>

#include "platform/engine/render/LineRenderer.h"

void Tool_DrawCircle::Update() {
    auto* line = lineRenderer.Get();
    if (!line) return;
    if (!counted_) {
        line->SetPositionCount(segments + 1);
        counted_ = true;
    }
    const float step = 6.2831855f / static_cast<float>(segments);
    float a = 0;
    // The inclusive bound adds the closing point: 50 segments step 7.2 degrees and write 51
    // points.
    for (int k = 0; k <= segments; ++k) {
        line->SetPosition(k, {std::sin(a) * radius, 0, std::cos(a) * radius});
        a += step;
    }
}
