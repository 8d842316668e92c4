#pragma once
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

// One bone of a baked model; exposed bones get a joint object below the player.
struct GPUSkinningBone {
    glm::mat4 bindpose{1};
    int parentBoneIndex = -1;
    std::vector<int> childrenBonesIndices;
    std::string name;
    std::string guid;
    bool isExposed = false;

    // Computed on first use and kept.
    const glm::mat4& BindposeInv() const;

private:
    mutable bool bindposeInvInit = false;
    mutable glm::mat4 bindposeInv{1};
};
