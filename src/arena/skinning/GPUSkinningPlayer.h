#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningCullingMode.h"
#include "arena/skinning/GPUSkinningMaterialState.h"
#include "arena/skinning/GPUSkinningPlayerJoint.h"
#include "platform/engine/render/KeywordMaterial.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/Mesh.h"

class GPUSkinningPlayerResources;
class GPUSkinningPlayerMono;

// Chooses the clip of a baked animation, keeps the clip's time and, during a cross-fade, the
// outgoing clip's time and the blend; plays clip queues and raises clip events. Looping clips
// run on mResTime (plus the player's own offset with individual difference), play-once clips
// on time (held at the clip's end). The frame's values are recomputed only when the frame
// index changes.
class GPUSkinningPlayer {
public:
    using OnAnimEvent = std::function<void(GPUSkinningPlayer& player, int eventId)>;

    // Without resources the player keeps its clock and events only (nothing is drawn).
    explicit GPUSkinningPlayer(std::shared_ptr<const GPUSkinningAnimation> animation,
                               GPUSkinningPlayerResources* resources = nullptr, GPUSkinningPlayerMono* owner = nullptr);

    void Play(const std::string& clipName, float normalizedTime = 0);
    void CrossFade(const std::string& clipName, float fadeLength, bool isForceFreshSameAnimation = false);
    void PlayQueue(const std::string& clipNames, bool loop);
    void ClearQueue();
    void Stop() { isPlaying = false; }
    void Resume() { isPlaying = playingClip != nullptr; }
    void SetSpeed(float speed) { mSpeed = speed; }
    float GetClipLength(const std::string& clipName) const;
    void Update(float timeDelta);

    // The current clip's time in seconds.
    float CurrentTime() const;
    int FrameIndex() const;
    // The outgoing clip's frame during a cross-fade, 0 without one.
    int CrossFadeFrameIndex() const;
    // A clip plays and shows its last frame.
    bool IsTimeAtTheEndOfLoop() const;
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    // 0..1 during a cross-fade, 1 when none runs.
    float CrossFadeBlend() const;
    // The fade window is still open (the blend has not reached the current clip fully).
    bool IsCrossFading() const { return lastPlayedClip && crossFadeTime > 0 && crossFadeProgress < crossFadeTime; }
    bool IsBlending() const {
        return GPUSkinningBlend::IsCrossFadeBlending(lastPlayedClip, crossFadeTime, crossFadeProgress);
    }
    // The material variant the current state needs.
    GPUSkinningMaterialState CurrentMaterialState() const;

    std::string PlayingClipName() const { return playingClip ? playingClip->name : std::string(); }
    GPUSkinningWrapMode WrapMode() const { return playingClip ? playingClip->wrapMode : GPUSkinningWrapMode::Once; }
    bool RootMotionEnabled() const { return rootMotionEnabled; }
    void SetRootMotionEnabled(bool value) {
        rootMotionFrameIndex = -1;
        rootMotionEnabled = value;
    }
    GPUSKinningCullingMode CullingMode() const { return cullingMode; }
    void SetCullingMode(GPUSKinningCullingMode mode) { cullingMode = mode; }
    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    bool IsPlaying() const { return isPlaying; }
    bool LODEnabled() const { return lodEnabled; }
    // Asks the resources to choose the mesh again.
    void SetLODEnabled(bool value);
    // With level of detail off the base mesh is shown instead.
    void SetLODMesh(const platform::engine::MeshPtr& mesh);
    const platform::engine::MeshPtr& shownMesh() const { return shownMesh_; }
    platform::engine::MaterialPropertyBlock& Mpb() { return mpb; }
    // The exposed bones' objects, in bone order; joints whose object went away drop out.
    const std::vector<platform::engine::Ref<GPUSkinningPlayerJoint>>& Joints() const { return joints; }
    // The variant material the renderer draws with, nullptr without resources.
    platform::engine::KeywordMaterial* sharedMaterial() const { return sharedMaterial_; }

    float mSpeed = 1;
    float mResTime = 0;
    float time = 0;
    float timeDiff = 0;
    float crossFadeTime = -1;
    float crossFadeProgress = 0;
    float lastPlayedTime = 0;
    const GPUSkinningClip* lastPlayedClip = nullptr;
    int lastPlayingFrameIndex = -1;
    const GPUSkinningClip* lastPlayingClip = nullptr;
    const GPUSkinningClip* playingClip = nullptr;
    std::vector<const GPUSkinningClip*> mQueueClips;
    bool mQueueLoop = false;
    int mQueueIndex = -1;
    int rootMotionFrameIndex = -1;
    std::vector<OnAnimEvent> onAnimEvent;
    bool rootMotionEnabled = false;
    GPUSKinningCullingMode cullingMode = GPUSKinningCullingMode::AlwaysAnimate;
    bool visible = false;
    bool isPlaying = false;
    bool lodEnabled = true;
    GPUSkinningPlayerResources* res = nullptr;
    platform::engine::MaterialPropertyBlock mpb;
    std::vector<platform::engine::Ref<GPUSkinningPlayerJoint>> joints;

    // Frames drawn with new values (frame index changed while visible or always animating).
    int drawnFrames = 0;

private:
    void SetNewPlayingClip(const GPUSkinningClip* clip);
    bool MayRestartSameClip() const;
    void AdvanceQueue();
    void UpdateMaterial(float deltaTime);
    void RaiseEvent(const GPUSkinningClip& clip, int frameIndex);
    // Takes the joints already below the object by bone guid, makes the missing ones and
    // removes the ones no exposed bone wants (their children stay, moved to the object).
    void BuildJoints();
    void UpdateJoints(int frameIndex);
    void StepRootMotion(const GPUSkinningClip& clip, int frameIndex, float weight, bool turn);
    bool RootMotionActive() const { return playingClip && playingClip->rootMotionEnabled && rootMotionEnabled; }

    std::shared_ptr<const GPUSkinningAnimation> animation_;
    std::minstd_rand random_;
    GPUSkinningPlayerMono* owner_ = nullptr;
    platform::engine::MeshPtr shownMesh_;
    platform::engine::KeywordMaterial* sharedMaterial_ = nullptr;
};
