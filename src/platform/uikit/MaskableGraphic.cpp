#include "platform/uikit/MaskableGraphic.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/RectClip.h"
#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

std::optional<engine::Rect> MaskableGraphic::clipRect() const {
    // The clips on its own object shape what is below it, not the graphic itself.
    const engine::Transform* parent = transform().parent();
    if (!maskable || !parent) return std::nullopt;
    return RectClip::ClipOf(parent->sceneObject());
}

bool MaskableGraphic::culled() const {
    const auto clip = clipRect();
    const RectTransform* rt = rectTransform();
    if (!clip || !rt) return false;
    const engine::Rect overlap = RectClip::Intersect(RectClip::WorldRect(*rt), *clip);
    return overlap.width <= 0 || overlap.height <= 0;
}

}  // namespace platform::uikit
