/*
 * Starts and switches the clips of one baked animation and feeds its player frame time. Init makes
 * the player once anim is set; PlayAni and Update both switch clips through Play, and Update does
 * so when the default index differs from the one last played.
 */
#include "arena/GPUSkinningPlayerMono.h"

#include <algorithm>

#include "core/Debuger.h"
#include "platform/engine/EngineState.h"

void GPUSkinningPlayerMono::Init() {
    if (!anim || player) return;
    player = std::make_unique<GPUSkinningPlayer>(anim);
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
    // Recorded before clamping, so an index past the end, say 7 with 3 clips, plays clip 2 without
    // Update starting it again every frame.
    lastPlayingClipIndex = defaultPlayingClipIndex;
    const int last = static_cast<int>(anim->clips.size()) - 1;
    if (defaultPlayingClipIndex > last)
        Debuger::Log("DefaultPlayingClipIndex is Out Range ------------ " + name());
    GPUSkinningClip& clip = anim->clips[static_cast<std::size_t>(std::clamp(defaultPlayingClipIndex, 0, last))];
    // A stored choice is written once, to the clip about to play.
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
}
