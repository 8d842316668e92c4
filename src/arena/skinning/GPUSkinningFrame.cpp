/*
 * Inverts the root bone's matrix once; the first call's index decides, and an index out of range
 * leaves the identity.
 */
#include "arena/skinning/GPUSkinningFrame.h"

#include <glm/matrix.hpp>

const glm::mat4& GPUSkinningFrame::RootMotionInv(int rootBoneIndex) const {
    if (!rootMotionInvInit) {
        if (rootBoneIndex >= 0 && rootBoneIndex < static_cast<int>(matrices.size()))
            rootMotionInv = glm::inverse(matrices[static_cast<std::size_t>(rootBoneIndex)]);
        rootMotionInvInit = true;
    }
    return rootMotionInv;
}
