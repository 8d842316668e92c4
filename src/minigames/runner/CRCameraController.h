#pragma once
#include <limits>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {
class Transform;
}

namespace CR {

// Follows a target along z (late in the frame), never beyond the locked z of the target.
class CameraController : public platform::engine::Component {
public:
    // Nothing set in templates: the camera is set up at run time.
    template <class D>
    static void DescribeFields(D&) {}

    platform::engine::Ref<platform::engine::Transform> mTarget;
    float mOffset = 0;
    bool mFollowing = false;
    float mLockZ = std::numeric_limits<float>::max();

    void SetTarget(platform::engine::Transform* target);
    void ClearTarget();
    void StartFollow() { mFollowing = true; }
    void StopFollow() { mFollowing = false; }
    void SetLock(float lockZ) { mLockZ = lockZ; }
    void ClearLock() { mLockZ = std::numeric_limits<float>::max(); }

    void LateUpdate() override;
};

}  // namespace CR
