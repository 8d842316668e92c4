/*
 * Turns a hole rectangle into a centre point in canvas units and passes it to the image's
 * material. Guide does this once per call and does not follow the target afterwards; Update only
 * runs down the scaling flag.
 */
#include "world/guides/MaskBase.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

void MaskBase::Update() {
    if (!isScaling) return;
    // timer is a fraction of time: with time 2 and frames of 0.5 seconds it grows by 0.25 and ends
    // after four. A time of 0 or less ends at once, avoiding the division.
    timer += time > 0 ? platform::engine::Time::deltaTime() / time : 1.0f;
    if (timer < 1) return;
    timer = 0;
    isScaling = false;
}

MaskBase::Vector2 MaskBase::WorldToScreenPoints(platform::uikit::Canvas* canvas, Vector3 world) {
    Vector2 local{0, 0};
    if (!canvas || !canvas->rectTransform()) return local;
    platform::engine::Camera* cam = canvas->worldCamera();
    const Vector2 screen = platform::uikit::RectConversion::WorldToScreenPoint(cam, world);
    platform::uikit::RectConversion::ScreenPointToLocalPointInRectangle(*canvas->rectTransform(), screen, cam, local);
    return local;
}

void MaskBase::Guide(platform::uikit::Canvas* canvas, platform::uikit::RectTransform* rect) {
    auto* image = sceneObject()->GetComponent<platform::uikit::Image>();
    material = image ? image->material() : nullptr;
    target = rect;
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 p = WorldToScreenPoints(canvas, corners[i]);
        targetCorners[i] = {p.x, p.y, 0};
    }
    UIGlobal* root = UIGlobal::Instance();
    // With a top of 60 and a bottom of 20 the difference is 40, which lowers the centre by 20.
    const float insets = root ? root->GetSafeAreaTop() - root->GetSafeAreaBottom() : 0.0f;
    center.x = targetCorners[0].x + HalfWidth();
    center.y = targetCorners[0].y + HalfHeight() - insets / 2;
    if (material) material->SetVector("_Center", {center.x, center.y, center.z, 0});
}
