/*
 * Inverts a bone's bind pose once; later changes to bindpose are not picked up.
 */
#include "arena/skinning/GPUSkinningBone.h"

#include <glm/matrix.hpp>

const glm::mat4& GPUSkinningBone::BindposeInv() const {
    if (!bindposeInvInit) {
        bindposeInv = glm::inverse(bindpose);
        bindposeInvInit = true;
    }
    return bindposeInv;
}
