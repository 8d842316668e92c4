#pragma once
#include <string>
#include <vector>

#include "arena/skinning/GPUSkinningBone.h"
#include "arena/skinning/GPUSkinningClip.h"
#include "platform/engine/render/Mesh.h"

// The baked animation of one model: its bones, its clips in clip order (the clip index of
// PlayAni), the matrix texture's size and the level-of-detail bands. Players of one guid
// share one set of run-time resources.
struct GPUSkinningAnimation {
    std::string guid;
    std::string name;
    std::vector<GPUSkinningBone> bones;
    int rootBoneIndex = 0;
    std::vector<GPUSkinningClip> clips;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<float> lodDistances;
    std::vector<platform::engine::MeshPtr> lodMeshes;
    float sphereRadius = 1;

    // The first clip of that name, or nullptr.
    const GPUSkinningClip* FindClip(const std::string& clipName) const;
    // Pixels one frame takes in the matrix texture: three per bone.
    int NumPixelsPerFrame() const { return static_cast<int>(bones.size()) * 3; }
};
