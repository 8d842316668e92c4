/*
 * Start records the scale and the on-screen width of one world unit; Update measures that width
 * again after a move and scales by the ratio of the two.
 */
#include "ui/layout/GameObjectFixedScreenSize.h"

#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Camera;
using platform::engine::Vector3;

float GameObjectFixedScreenSize::ScreenWidthAt(const Vector3& position) {
    Camera* camera = Camera::main();
    if (!camera) return 0;
    const Vector3 right = camera->transform().right();
    return std::fabs(camera->WorldToScreenPoint(position + right).x - camera->WorldToScreenPoint(position).x);
}

void GameObjectFixedScreenSize::Start() {
    defaultPosition = transform().position();
    localScale = transform().localScale();
    defaultScreenWidth = ScreenWidthAt(defaultPosition);
}

void GameObjectFixedScreenSize::Update() {
    const Vector3 position = transform().position();
    if (position == defaultPosition) return;
    // Stored before the width test, so a move that gives no width is not retried until the next
    // move.
    defaultPosition = position;
    const float width = ScreenWidthAt(position);
    if (width <= 0) return;  // no camera, or the point sits on the camera: keep the scale
    // Works from the starting scale, so nothing accumulates: 100 pixels at the start and 50 now
    // give twice that scale.
    transform().SetLocalScale(localScale * (defaultScreenWidth / width));
}
