/*
 * Moves the camera along z with its target in LateUpdate, keeping the z gap measured when the
 * target was set; x and y stay as they are.
 */
#include "minigames/runner/CRCameraController.h"

#include <algorithm>

#include "platform/engine/scene/Transform.h"

namespace CR {

void CameraController::SetTarget(platform::engine::Transform* target) {
    ClearTarget();
    if (!target) return;
    mTarget = target;
    mOffset = transform().position().z - target->position().z;
}

void CameraController::ClearTarget() {
    mTarget = nullptr;
    mOffset = 0;
}

void CameraController::LateUpdate() {
    if (!mTarget || !mFollowing) return;
    platform::engine::Vector3 p = transform().position();
    // The lock caps the target's z before the offset is added: target 120, lock 100 and offset -10
    // give 90.
    p.z = std::min(mTarget->position().z, mLockZ) + mOffset;
    transform().SetPosition(p);
}

}  // namespace CR
