/*
 * Plays the clips of one animation on one object. Play, CrossFade and the queue all start a clip
 * through SetNewPlayingClip, which resets the clocks. Update then picks the material variant,
 * moves the clocks and calls UpdateMaterial, which on a new clip or frame passes the frame on to
 * the render resources, the joints, the root motion and the event handlers. Looping clips run on
 * mResTime and once clips on time, so code that needs the position asks CurrentTime. Clip pointers
 * point into animation_->clips, which animation_ keeps alive.
 */
#include "arena/skinning/GPUSkinningPlayer.h"

#include <algorithm>
#include <sstream>

#include "arena/battle/ArenaSLGUtil.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/skinning/GPUSkinningPlayerResources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// An empty text counts as blank. The character is taken as unsigned because isspace is undefined
// for negative values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool IsLoop(const GPUSkinningClip& clip) { return clip.wrapMode == GPUSkinningWrapMode::Loop; }

// The rotation part of a skinning matrix, its scale taken out first.
glm::quat RotationOf(const glm::mat4& m) {
    glm::mat3 r(m);
    for (int c = 0; c < 3; ++c) {
        const float length = glm::length(r[c]);
        // A column of length zero is left alone, as dividing by it would give NaN.
        if (length > 0) r[c] /= length;
    }
    return glm::normalize(glm::quat_cast(r));
}

}  // namespace

GPUSkinningPlayer::GPUSkinningPlayer(std::shared_ptr<const GPUSkinningAnimation> animation,
                                     GPUSkinningPlayerResources* resources, GPUSkinningPlayerMono* owner)
    : res(resources),
      animation_(std::move(animation)),
      random_(ArenaSLG::ArenaSLGUtil::Random().NextSeed()),
      owner_(owner) {
    // Joints need just the owner and the animation, so they are built even when there are no
    // resources to draw with.
    BuildJoints();
    if (!res) return;
    if (GPUSkinningMaterial* m = res->GetMaterial(static_cast<int>(CurrentMaterialState())))
        sharedMaterial_ = m->material.get();
    shownMesh_ = res->mesh;
}

void GPUSkinningPlayer::SetLODEnabled(bool value) {
    lodEnabled = value;
    if (res) res->LODSettingChanged(owner_);
}

void GPUSkinningPlayer::SetLODMesh(const platform::engine::MeshPtr& mesh) {
    // With LOD switched off the mesh passed in is ignored and the one from the resources is shown.
    const platform::engine::MeshPtr& chosen = (!lodEnabled && res) ? res->mesh : mesh;
    if (shownMesh_ != chosen) shownMesh_ = chosen;
}

float GPUSkinningPlayer::CurrentTime() const {
    if (!playingClip) return time;
    // timeDiff shifts players of the same clip against each other: with mResTime 1.0 and timeDiff
    // 0.4 this player stands at 1.4 s.
    if (IsLoop(*playingClip)) return mResTime + (playingClip->individualDifferenceEnabled ? timeDiff : 0.0f);
    return time;
}

int GPUSkinningPlayer::FrameIndex() const { return playingClip ? playingClip->FrameIndexAt(CurrentTime()) : 0; }

// lastPlayedTime goes on growing in Update, so the outgoing clip keeps moving while it fades. At
// 30 fps, length 2 and time 2.5, a looping clip shows frame 75 % 60 = 15, while a once clip holds
// its last frame, 59.
int GPUSkinningPlayer::CrossFadeFrameIndex() const {
    if (!lastPlayedClip) return 0;
    const GPUSkinningClip& clip = *lastPlayedClip;
    const int count = clip.frameCount();
    if (!IsLoop(clip) && lastPlayedTime < 0) return 0;
    if (IsLoop(clip) || lastPlayedTime < clip.length)
        return clip.WrapFrame(static_cast<int>(static_cast<float>(clip.fps) * lastPlayedTime));
    return count - 1;
}

bool GPUSkinningPlayer::IsTimeAtTheEndOfLoop() const {
    return playingClip && FrameIndex() == playingClip->frameCount() - 1;
}

float GPUSkinningPlayer::NormalizedTime() const {
    if (!playingClip) return 0;
    const int last = playingClip->frameCount() - 1;
    // Measured in whole frames, so it moves in steps: frame 15 of 31 gives 15 / 30 = 0.5. A clip
    // of one frame gives 0 instead of dividing by zero.
    return last > 0 ? static_cast<float>(FrameIndex()) / static_cast<float>(last) : 0.0f;
}

// Writes the clock that CurrentTime reads for the clip's wrap mode, so a once clip of 2 s set to
// 0.5 stands at 1 s. Without a clip nothing happens.
void GPUSkinningPlayer::SetNormalizedTime(float value) {
    if (!playingClip) return;
    const float v = Clamp01(value);
    const float length = playingClip->length;
    if (!IsLoop(*playingClip)) time = v * length;
    else if (playingClip->individualDifferenceEnabled) mResTime = length + v * length - timeDiff;
    else mResTime = v * length;
}

float GPUSkinningPlayer::CrossFadeBlend() const {
    // Without a fade time the new clip has full weight at once, which also keeps the division
    // below away from zero. Otherwise 0.1 s into a fade of 0.4 s gives 0.25.
    if (crossFadeTime <= 0) return 1;
    return GPUSkinningBlend::CrossFadeBlendFactor(crossFadeProgress, crossFadeTime);
}

// The result doubles as the index for res->GetMaterial. Its RootOn or RootOff part follows the
// current clip, and the CrossFade part follows the outgoing clip's own root motion flag.
GPUSkinningMaterialState GPUSkinningPlayer::CurrentMaterialState() const {
    using S = GPUSkinningMaterialState;
    if (!playingClip) return S::RootOff_BlendOff;
    const bool root = RootMotionActive();
    if (!lastPlayedClip || !IsBlending()) return root ? S::RootOn_BlendOff : S::RootOff_BlendOff;
    if (root)
        return lastPlayedClip->rootMotionEnabled ? S::RootOn_BlendOn_CrossFadeRootOn
                                                 : S::RootOn_BlendOn_CrossFadeRootOff;
    return lastPlayedClip->rootMotionEnabled ? S::RootOff_BlendOn_CrossFadeRootOn : S::RootOff_BlendOn_CrossFadeRootOff;
}

// A looping clip that is already playing is left to run, and a once clip may start again when it
// shows its last frame. playingClip must be set whenever isPlaying is true.
bool GPUSkinningPlayer::MayRestartSameClip() const {
    return !isPlaying || (!IsLoop(*playingClip) && IsTimeAtTheEndOfLoop());
}

// clip must not be null. Callers that want another start position have to set it afterwards, since
// the clocks go back to zero here.
void GPUSkinningPlayer::SetNewPlayingClip(const GPUSkinningClip* clip) {
    // The outgoing time is read before the clock resets, so a looping clip fades out from
    // where it stood rather than from its first frame.
    lastPlayedTime = CurrentTime();
    lastPlayedClip = playingClip;
    mResTime = 0;
    playingClip = clip;
    isPlaying = true;
    // No frame has index -1, so the root motion of the first frame shown is applied even if the
    // previous clip stopped on the same number.
    rootMotionFrameIndex = -1;
    time = 0;
    // The distribution requires an upper bound not below its lower one, hence the max.
    timeDiff = std::uniform_real_distribution<float>(0.0f, std::max(clip->length, 0.0f))(random_);
}

void GPUSkinningPlayer::Play(const std::string& clipName, float normalizedTime) {
    const GPUSkinningClip* clip = animation_ ? animation_->FindClip(clipName) : nullptr;
    // An unknown name leaves the current clip running.
    if (!clip) return;
    if (clip != playingClip || MayRestartSameClip()) {
        SetNewPlayingClip(clip);
        // Has to follow SetNewPlayingClip, which resets the clocks and chooses the clip whose
        // length is used here.
        SetNormalizedTime(Clamp01(normalizedTime));
    }
}

void GPUSkinningPlayer::CrossFade(const std::string& clipName, float fadeLength, bool isForceFreshSameAnimation) {
    // There is nothing to fade from yet, so the clip starts directly.
    if (!playingClip) {
        Play(clipName, 0);
        return;
    }
    if (!animation_) return;
    for (const GPUSkinningClip& clip : animation_->clips) {
        if (clip.name != clipName) continue;
        // With isForceFreshSameAnimation the playing clip fades into a fresh start of itself.
        if (&clip != playingClip || isForceFreshSameAnimation) {
            crossFadeProgress = 0;
            crossFadeTime = fadeLength;
            SetNewPlayingClip(&clip);
            return;
        }
        if (MayRestartSameClip()) {
            SetNewPlayingClip(&clip);
            return;
        }
    }
}

// Replaces the queue without starting it: the first entry plays when Update finds the current once
// clip at its end, so a looping clip keeps the queue waiting. Names are compared exactly as they
// stand between the commas, spaces included, and unknown ones are skipped.
void GPUSkinningPlayer::PlayQueue(const std::string& clipNames, bool loop) {
    ClearQueue();
    if (IsBlank(clipNames)) return;
    if (!animation_ || animation_->clips.empty()) return;
    std::stringstream parts(clipNames);
    std::string part;
    while (std::getline(parts, part, ',')) {
        if (IsBlank(part)) continue;
        for (const GPUSkinningClip& clip : animation_->clips)
            if (clip.name == part) mQueueClips.push_back(&clip);
    }
    mQueueLoop = loop;
}

void GPUSkinningPlayer::ClearQueue() {
    mQueueClips.clear();
    mQueueLoop = false;
    mQueueIndex = -1;
}

float GPUSkinningPlayer::GetClipLength(const std::string& clipName) const {
    const GPUSkinningClip* clip = animation_ ? animation_->FindClip(clipName) : nullptr;
    return clip ? clip->length : 0.0f;
}

// mQueueIndex starts at -1, so the first call plays entry 0. With two entries the index goes 0, 1,
// 2; at 2 a looping queue returns to 0, and another one is cleared, which leaves the finished clip
// on its last frame.
void GPUSkinningPlayer::AdvanceQueue() {
    if (mQueueClips.empty()) return;
    ++mQueueIndex;
    const int count = static_cast<int>(mQueueClips.size());
    if (mQueueIndex >= count && mQueueLoop) mQueueIndex = 0;
    if (mQueueIndex >= 0 && mQueueIndex < count) SetNewPlayingClip(mQueueClips[static_cast<std::size_t>(mQueueIndex)]);
    else ClearQueue();
}

void GPUSkinningPlayer::Update(float timeDelta) {
    if (!isPlaying || !playingClip) return;
    GPUSkinningMaterial* variant = res ? res->GetMaterial(static_cast<int>(CurrentMaterialState())) : nullptr;
    // When resources exist but have no material for this state, the whole step is skipped and the
    // clocks stand still.
    if (res && !variant) return;
    if (variant && sharedMaterial_ != variant->material.get()) sharedMaterial_ = variant->material.get();
    // A negative speed gives a negative step and plays backwards.
    const float d = mSpeed * timeDelta;
    if (IsLoop(*playingClip)) {
        UpdateMaterial(d);
    } else if (time >= playingClip->length) {
        // Reached when the clip had already ended before this step. time is held at length, and
        // the queue moves on first so that a new clip is shown in this same update.
        time = playingClip->length;
        AdvanceQueue();
        UpdateMaterial(d);
    } else {
        // Shown before time moves on, so a clip just started at 0 gets its frame 0 drawn whatever
        // the size of the step.
        UpdateMaterial(d);
        time += d;
        if (time > playingClip->length) {
            time = playingClip->length;
            AdvanceQueue();
        }
    }
    // Moved after UpdateMaterial, so the fade weight and the outgoing frame used there belong to
    // the start of this step.
    crossFadeProgress += d;
    lastPlayedTime += d;
}

void GPUSkinningPlayer::UpdateMaterial(float deltaTime) {
    const int frameIndex = FrameIndex();
    const int variant = static_cast<int>(CurrentMaterialState());
    // While clip and frame stay the same, the clock and the resources advance but nothing is
    // uploaded again, and no joint, root motion or event step is repeated. A 30 fps clip updated
    // 60 times a second ends here about every other time.
    if (lastPlayingClip == playingClip && lastPlayingFrameIndex == frameIndex) {
        mResTime += deltaTime;
        if (res) res->Update(deltaTime, variant);
        return;
    }
    lastPlayingClip = playingClip;
    lastPlayingFrameIndex = frameIndex;
    const bool blending = IsBlending();
    const int outgoingFrame = blending ? CrossFadeFrameIndex() : -1;
    if (visible || cullingMode == GPUSKinningCullingMode::AlwaysAnimate) {
        mResTime += deltaTime;
        ++drawnFrames;
        if (res) {
            res->Update(deltaTime, variant);
            res->UpdatePlayingData(mpb, *playingClip, frameIndex, RootMotionActive(), lastPlayedClip, outgoingFrame,
                                   crossFadeTime, crossFadeProgress);
        }
        UpdateJoints(frameIndex);
    }
    // Root motion goes on for a player out of view unless it is culled completely, so the object
    // still gets where it is going. rootMotionFrameIndex keeps a frame's movement from being added
    // twice.
    if (RootMotionActive() && frameIndex != rootMotionFrameIndex &&
        cullingMode != GPUSKinningCullingMode::CullCompletely) {
        rootMotionFrameIndex = frameIndex;
        const float w = blending ? CrossFadeBlend() : 1.0f;
        // The two clips share the movement: at a blend of 0.25 the outgoing one adds 0.75 of its
        // step and the current one 0.25. Just the current clip turns the object.
        if (blending) StepRootMotion(*lastPlayedClip, outgoingFrame, 1 - w, false);
        StepRootMotion(*playingClip, frameIndex, w, true);
    }
    // Copied because a handler may call Play or CrossFade, which changes both members before the
    // second event is raised.
    const GPUSkinningClip* current = playingClip;
    const GPUSkinningClip* outgoing = lastPlayedClip;
    RaiseEvent(*current, frameIndex);
    if (blending && outgoing) RaiseEvent(*outgoing, outgoingFrame);
}

// Moves the object along the frame's root movement; only frames the clip carries count.
void GPUSkinningPlayer::StepRootMotion(const GPUSkinningClip& clip, int frameIndex, float weight, bool turn) {
    if (!owner_ || frameIndex < 0 || frameIndex >= static_cast<int>(clip.frames.size())) return;
    const GPUSkinningFrame& frame = clip.frames[static_cast<std::size_t>(frameIndex)];
    platform::engine::Transform& t = owner_->transform();
    // The frame's rotation is applied to the present forward direction, so this has to come before
    // the turn below. A step of 0.2 at weight 0.75 moves the object by 0.15.
    t.SetPosition(t.position() +
                  (frame.rootMotionDeltaPositionQ * t.forward()) * frame.rootMotionDeltaPositionL * weight);
    if (turn) t.SetRotation(t.rotation() * frame.rootMotionDeltaRotation);
}

void GPUSkinningPlayer::RaiseEvent(const GPUSkinningClip& clip, int frameIndex) {
    const GPUSkinningAnimEvent* e = clip.EventAt(frameIndex);
    if (!e) return;
    const int id = e->eventId;
    const auto handlers = onAnimEvent;  // a handler may add or remove handlers
    for (const OnAnimEvent& handler : handlers)
        if (handler) handler(*this, id);
}

// Brings the joint objects below the owner in line with the exposed bones: joints that fit are
// reused, missing ones are created, and the rest are removed. Without an owner or an animation
// nothing is touched.
void GPUSkinningPlayer::BuildJoints() {
    using platform::engine::Ref;
    using platform::engine::SceneObject;
    if (!owner_ || !animation_) return;
    SceneObject* root = owner_->sceneObject();
    std::vector<Ref<GPUSkinningPlayerJoint>> collected;
    for (GPUSkinningPlayerJoint* j : root->GetComponentsInChildren<GPUSkinningPlayerJoint>()) collected.emplace_back(j);
    for (int b = 0; b < static_cast<int>(animation_->bones.size()); ++b) {
        const GPUSkinningBone& bone = animation_->bones[static_cast<std::size_t>(b)];
        if (!bone.isExposed) continue;
        // Matched by guid and not by index, so a joint keeps its object when its bone has moved in
        // the list; Init then gives it the new index.
        auto taken = std::find_if(collected.begin(), collected.end(),
                                  [&](const Ref<GPUSkinningPlayerJoint>& j) { return j && j->boneGUID == bone.guid; });
        GPUSkinningPlayerJoint* joint = nullptr;
        if (taken != collected.end()) {
            joint = taken->Get();
            if (joint->boneIndex != b) joint->Init(b, bone.guid);
            // Taken out so that no second bone can claim it; what remains in collected at the end
            // belongs to no exposed bone.
            collected.erase(taken);
        } else {
            SceneObject* obj = SceneObject::Create(bone.name);
            obj->transform().SetParent(&root->transform(), false);
            obj->transform().SetLocalPosition(platform::engine::Vector3(0));
            obj->transform().SetLocalScale(platform::engine::Vector3(1));
            joint = obj->AddComponent<GPUSkinningPlayerJoint>();
            joint->Init(b, bone.guid);
        }
        joints.emplace_back(joint);
    }
    for (const Ref<GPUSkinningPlayerJoint>& leftover : collected) {
        GPUSkinningPlayerJoint* joint = leftover.Get();
        // The player's own object is never removed, whatever it carries.
        if (!joint || joint->sceneObject() == root) continue;
        platform::engine::Transform& t = joint->transform();
        // Whatever hangs below a leftover joint moves up to the player's object before the joint
        // is destroyed. Re-parenting shortens the list, so the first child is taken until none is
        // left.
        while (t.childCount() > 0) {
            platform::engine::Transform* child = t.GetChild(0);
            child->SetParent(&root->transform(), false);
            child->SetLocalPosition(platform::engine::Vector3(0));
        }
        SceneObject::DestroyImmediate(joint->sceneObject());
    }
}

void GPUSkinningPlayer::UpdateJoints(int frameIndex) {
    if (joints.empty() || !playingClip || !animation_) return;
    const GPUSkinningFrame* frame = playingClip->FrameAt(frameIndex);
    // Clips without baked frames leave the joints where they are.
    if (!frame) return;
    const bool rootMotion = RootMotionActive();
    for (auto it = joints.begin(); it != joints.end();) {
        GPUSkinningPlayerJoint* joint = it->Get();
        platform::engine::Transform* t = joint ? joint->bone.Get() : nullptr;
        // A joint whose object or bone is gone drops out of the list here, so others may be
        // destroyed without telling the player.
        if (!t) {
            it = joints.erase(it);
            continue;
        }
        // Advanced before the range check, whose continue would otherwise visit the same joint
        // forever.
        ++it;
        const int b = joint->boneIndex;
        if (b < 0 || b >= static_cast<int>(frame->matrices.size()) || b >= static_cast<int>(animation_->bones.size()))
            continue;
        // A skinning matrix contains the bind pose; multiplying by its inverse takes that out
        // again and leaves the pose of the bone itself.
        glm::mat4 m =
            frame->matrices[static_cast<std::size_t>(b)] * animation_->bones[static_cast<std::size_t>(b)].BindposeInv();
        // StepRootMotion already moves the object, so the root's own transform is taken out here;
        // otherwise joints would run ahead of it.
        if (rootMotion) m = frame->RootMotionInv(animation_->rootBoneIndex) * m;
        // Column 3 of the matrix holds the translation.
        t->SetLocalPosition(platform::engine::Vector3(m[3]));
        t->SetLocalRotation(RotationOf(m));
    }
}
