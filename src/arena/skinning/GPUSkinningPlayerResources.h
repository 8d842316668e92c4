#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningBetterList.h"
#include "arena/skinning/GPUSkinningMaterialState.h"
#include "platform/engine/render/CullingGroup.h"
#include "platform/engine/render/KeywordMaterial.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/RawTexture.h"

class GPUSkinningPlayerMono;

// Lets a per-frame job run once per engine frame (always outside a running engine).
struct GPUSkinningExecuteOncePerFrame {
    std::int64_t frameCount = -1;
    bool CanBeExecute() const;
    void MarkAsExecuted();
};

struct GPUSkinningMaterial {
    std::shared_ptr<platform::engine::KeywordMaterial> material;
    GPUSkinningExecuteOncePerFrame executeOncePerFrame;
    void Destroy() { material.reset(); }
};

// What all players of one animation share: mesh, matrix texture, the six material variants
// and one culling group with a bounding sphere per player (same order as `players`).
class GPUSkinningPlayerResources {
public:
    GPUSkinningPlayerResources() = default;
    ~GPUSkinningPlayerResources() { Destroy(); }
    GPUSkinningPlayerResources(const GPUSkinningPlayerResources&) = delete;
    GPUSkinningPlayerResources& operator=(const GPUSkinningPlayerResources&) = delete;

    std::shared_ptr<GPUSkinningAnimation> anim;
    platform::engine::MeshPtr mesh;
    std::shared_ptr<platform::engine::RawTexture> texture;
    std::vector<GPUSkinningPlayerMono*> players;
    std::unique_ptr<platform::engine::CullingGroup> cullingGroup;
    GPUSkinningBetterList<platform::engine::BoundingSphere> cullingBounds{100};
    std::vector<GPUSkinningMaterial> mtrls;
    GPUSkinningExecuteOncePerFrame executeOncePerFrame;

    void InitMaterial(const platform::engine::Material& src, int hideFlags);
    GPUSkinningMaterial* GetMaterial(int index);
    void AddPlayer(GPUSkinningPlayerMono* player);
    // Drops the player and its sphere; false when it was not registered here.
    bool RemovePlayer(GPUSkinningPlayerMono* player);
    bool Contains(const GPUSkinningPlayerMono* player) const;

    // Spheres follow their objects once per frame, the variant gets texture and sizes once per frame.
    void Update(float deltaTime, int variant);
    void UpdatePlayingData(platform::engine::MaterialPropertyBlock& mpb, const GPUSkinningClip& clip, int frameIndex,
                           bool rootMotionEnabled, const GPUSkinningClip* lastPlayedClip, int lastFrameIndex,
                           float crossFadeTime, float crossFadeProgress) const;
    // Band 0 the base mesh, band b the (b-1)th level-of-detail mesh, the last one past the end.
    platform::engine::MeshPtr MeshForBand(int band) const;
    void LODSettingChanged(GPUSkinningPlayerMono* player);
    void Destroy();

private:
    void CreateCullingGroup();
    void HandOverSpheres();
    void OnCullingStateChanged(const platform::engine::CullingGroupEvent& e);
};
