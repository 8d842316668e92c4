#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/PointerEventData.h"

namespace platform::uikit {

class Canvas;

// Finds the graphics of its canvas under a screen point: active, raycast targets, inside
// their rect, accepted by their filters and not under a canvas group that stops raycasts.
class GraphicRaycaster : public engine::Component {
public:
    bool ignoreReversedGraphics = true;

    // Templates set nothing on it (their fields are ignored); copies keep the switch.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics, Copy);
    }

    // Appends the hits of this canvas; the event system sorts all raycasters' hits.
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
    Canvas* canvas() const;
    void OnEnable() override;

private:
    struct Walk {
        const PointerEventData* data;
        engine::Camera* cam;
        engine::Ray ray;
        int order;
        int depth;
        std::vector<RaycastResult>* results;
    };
    // Depth-first over the canvas tree, carrying the world matrix and the group state down.
    // Local-to-world of a node: a per-axis scale and offset while nothing above is rotated
    // (the usual interface tree), a full matrix otherwise.
    struct Space {
        bool axisAligned = true;
        engine::Vector3 scale{1, 1, 1};
        engine::Vector3 offset{0, 0, 0};
        engine::Matrix4x4 matrix{1.0f};
    };
    void Collect(engine::SceneObject* obj, const Space& parent, bool groupBlocks, Walk& walk);
};

}  // namespace platform::uikit
