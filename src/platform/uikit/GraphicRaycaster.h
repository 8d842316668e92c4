#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/uikit/PointerEventData.h"

namespace platform::uikit {

class Canvas;

// Finds the graphics of its canvas under a screen point: active, raycast targets, inside
// their rect, accepted by their filters and not under a canvas group that stops raycasts.
class GraphicRaycaster : public engine::Component {
public:
    bool ignoreReversedGraphics = true;
    // Appends the hits of this canvas; the event system sorts all raycasters' hits.
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
    Canvas* canvas() const;
    void OnEnable() override;

private:
    void Collect(engine::SceneObject* obj, bool groupBlocks, int order, const PointerEventData& data,
                 engine::Camera* cam, int& depth, std::vector<RaycastResult>& results);
};

}  // namespace platform::uikit
