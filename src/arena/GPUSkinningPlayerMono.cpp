#include "arena/GPUSkinningPlayerMono.h"

#include "platform/engine/EngineState.h"

void GPUSkinningPlayerMono::Init() {
    if (!anim || player) return;
    player = std::make_unique<GPUSkinningPlayer>(anim);
    const int count = static_cast<int>(anim->clips.size());
    if (defaultPlayingClipIndex >= 0 && defaultPlayingClipIndex < count)
        player->Play(anim->clips[defaultPlayingClipIndex].name, 0);
}

void GPUSkinningPlayerMono::PlayAni(int index) {
    if (!anim || index < 0 || index >= static_cast<int>(anim->clips.size())) return;
    defaultPlayingClipIndex = index;
    if (player) player->Play(anim->clips[index].name, 0);
}

void GPUSkinningPlayerMono::Update() {
    if (!player) return;
    using platform::engine::Time;
    player->Update(m_isUnscaleTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}
