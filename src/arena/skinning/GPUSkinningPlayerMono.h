#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningCullingMode.h"
#include "arena/skinning/GPUSkinningPlayer.h"
#include "arena/skinning/GPUSkinningPlayerMonoManager.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Plays a baked animation on its object: sets its player up on its first frame (then plays
// the default clip) and ticks it every frame with scaled, or with m_isUnscaleTime unscaled,
// frame time. A changed default index starts that clip on the next tick. It registers for its
// animation's shared resources; without animation, mesh, material and raw matrix-texture bytes
// (or when registering fails) it has nothing to draw and gets no player.
class GPUSkinningPlayerMono : public platform::engine::Component {
public:
    std::shared_ptr<GPUSkinningAnimation> anim;
    platform::engine::MeshPtr mesh;
    std::shared_ptr<platform::engine::Material> mtrl;
    std::shared_ptr<const std::vector<std::uint8_t>> textureRawData;
    int defaultPlayingClipIndex = 0;
    int lastPlayingClipIndex = 0;
    bool isIndividualDifferenceCache = false;
    bool isSetIndividualDifference = false;
    bool rootMotionEnabled = false;
    bool lodEnabled = true;
    GPUSKinningCullingMode cullingMode = GPUSKinningCullingMode::AlwaysAnimate;
    bool m_isUnscaleTime = false;
    std::unique_ptr<GPUSkinningPlayer> player;
    GPUSkinningPlayerResources* resources = nullptr;

    // The baked data and the play settings; the animation comes from a template by a reader step
    // of its own (several keys make it). The player and what it last played are run state.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using M = GPUSkinningPlayerMono;
        d.Field("anim", &M::anim, Copy);
        d.Field("mesh", &M::mesh, Template | Copy);
        d.Field("mtrl", &M::mtrl, Template | Copy);
        d.Field("textureRawData", &M::textureRawData, Template | Copy);
        d.Field("defaultPlayingClipIndex", &M::defaultPlayingClipIndex, Template | Copy);
        d.Field("m_isUnscaleTime", &M::m_isUnscaleTime, Template | Copy);
        d.Field("rootMotionEnabled", &M::rootMotionEnabled, Template | Copy);
        d.Field("lodEnabled", &M::lodEnabled, Template | Copy);
        d.Field("cullingMode", &M::cullingMode, Template | Copy);
    }

    static GPUSkinningPlayerMonoManager& playerManager();

    GPUSkinningAnimation* Animation() const { return anim.get(); }
    GPUSkinningPlayer* Player() const { return player.get(); }
    bool IsUnscaleTime() const { return m_isUnscaleTime; }
    void SetIsUnscaleTime(bool value) { m_isUnscaleTime = value; }

    // Makes the player when all four pieces are set and none exists yet, and plays the default clip.
    void Init();
    // Stores the four and sets up, when there is no player yet.
    void Init(std::shared_ptr<GPUSkinningAnimation> animation, platform::engine::MeshPtr bakedMesh,
              std::shared_ptr<platform::engine::Material> material,
              std::shared_ptr<const std::vector<std::uint8_t>> rawTexture);
    // Stores the clip as the default and plays it from its start, for an index inside the clips.
    void PlayAni(int index);
    // Starts the default clip (clamped to the clips, with a log line when above them).
    void Play();
    // Applied to the clip at its next start; the flag lives on the shared clip record.
    void SetIndividualDifferenceEnabled(bool enabled);

    void Start() override { Init(); }
    void Update() override;
    void OnDestroy() override;
};
