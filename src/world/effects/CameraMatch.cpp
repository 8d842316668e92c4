/*
 * Scales the field of view of the camera on the same object once at start, by the ratio of a
 * matched height to the design height.
 */
#include "world/effects/CameraMatch.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"

void CameraMatch::Start() {
    const auto& screen = platform::engine::Engine::Current().screen();
    if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0) return;  // nothing sensible to match
    const float screenWidth = static_cast<float>(screen.width);
    const float screenHeight = static_cast<float>(screen.height);
    // With the design size 1080 x 1920 on a 1080 x 2340 screen, 1.78 < 2.17 gives tHeight 2340, so
    // a field of view of 60 becomes 73.1. On a relatively wider screen tHeight equals height and
    // the view is unchanged.
    if (static_cast<float>(height) / static_cast<float>(width) < screenHeight / screenWidth)
        tHeight = static_cast<float>(width) / screenWidth * screenHeight;
    else tHeight = static_cast<float>(height);
    auto* camera = sceneObject()->GetComponent<platform::engine::Camera>();
    if (!camera) return;
    camera->SetFieldOfView(camera->fieldOfView() * tHeight / static_cast<float>(height));
}
