#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

// One baked frame: a skinning matrix per bone and the root's movement in that frame.
struct GPUSkinningFrame {
    std::vector<glm::mat4> matrices;
    // Direction of the root's movement relative to the object's forward, and its length.
    glm::quat rootMotionDeltaPositionQ{1, 0, 0, 0};
    float rootMotionDeltaPositionL = 0;
    glm::quat rootMotionDeltaRotation{1, 0, 0, 0};

    // Inverse of the root bone's matrix, computed on first use and kept.
    const glm::mat4& RootMotionInv(int rootBoneIndex) const;

private:
    mutable bool rootMotionInvInit = false;
    mutable glm::mat4 rootMotionInv{1};
};
