/*
 * Connects a scene object to a player that draws from resources shared per animation. Init
 * registers with the registry first and builds the player only when that yields resources; until
 * then Update does nothing and PlayAni merely remembers its index. OnDestroy takes the same steps
 * back.
 */
#include "arena/skinning/GPUSkinningPlayerMono.h"

#include <algorithm>

#include "core/Debuger.h"
#include "platform/engine/EngineState.h"

// Built on the first call and used by all components, which lets objects with the same animation
// guid find each other's resources.
GPUSkinningPlayerMonoManager& GPUSkinningPlayerMono::playerManager() {
    static GPUSkinningPlayerMonoManager manager;
    return manager;
}

void GPUSkinningPlayerMono::Init(std::shared_ptr<GPUSkinningAnimation> animation, platform::engine::MeshPtr bakedMesh,
                                 std::shared_ptr<platform::engine::Material> material,
                                 std::shared_ptr<const std::vector<std::uint8_t>> rawTexture) {
    if (player) return;
    anim = std::move(animation);
    mesh = std::move(bakedMesh);
    mtrl = std::move(material);
    textureRawData = std::move(rawTexture);
    Init();
}

void GPUSkinningPlayerMono::Init() {
    if (player || !anim || !mesh || !mtrl || !textureRawData) return;
    resources = playerManager().Register(anim, mesh, mtrl.get(), textureRawData.get(), this);
    if (!resources) return;
    player = std::make_unique<GPUSkinningPlayer>(anim, resources, this);
    player->lodEnabled = lodEnabled;
    player->SetRootMotionEnabled(rootMotionEnabled);
    player->SetCullingMode(cullingMode);
    Play();
}

void GPUSkinningPlayerMono::PlayAni(int index) {
    if (!anim || index < 0 || index >= static_cast<int>(anim->clips.size())) return;
    defaultPlayingClipIndex = index;
    Play();
}

void GPUSkinningPlayerMono::Play() {
    if (!anim || anim->clips.empty() || !player) return;
    // Keeps the unclamped index: with 3 clips and index 7, clip 2 plays and 7 is remembered, so
    // Update sees no change and does not restart the clip every frame.
    lastPlayingClipIndex = defaultPlayingClipIndex;
    const int last = static_cast<int>(anim->clips.size()) - 1;
    if (defaultPlayingClipIndex > last) Debuger::Log("DefaultPlayingClipIndex is Out Range ------------ " + name());
    GPUSkinningClip& clip = anim->clips[static_cast<std::size_t>(std::clamp(defaultPlayingClipIndex, 0, last))];
    if (isSetIndividualDifference) {
        clip.individualDifferenceEnabled = isIndividualDifferenceCache;
        isSetIndividualDifference = false;
    }
    player->Play(clip.name, 0);
}

void GPUSkinningPlayerMono::SetIndividualDifferenceEnabled(bool enabled) {
    isIndividualDifferenceCache = enabled;
    isSetIndividualDifference = true;
}

void GPUSkinningPlayerMono::Update() {
    if (!player) return;
    if (defaultPlayingClipIndex != lastPlayingClipIndex) Play();
    using platform::engine::Time;
    player->Update(m_isUnscaleTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void GPUSkinningPlayerMono::OnDestroy() {
    player.reset();
    anim.reset();
    mesh.reset();
    mtrl.reset();
    textureRawData.reset();
    // May destroy the resources along with their last player, so the player, which was given a raw
    // pointer to them, is released beforehand.
    if (resources) playerManager().Unregister(this);
    resources = nullptr;
}
