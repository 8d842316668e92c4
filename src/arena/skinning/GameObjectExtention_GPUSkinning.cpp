/*
 * Resolves a scene object to its skinning player component and passes animation requests on to it.
 * Calls by clip name go one step further, to the player the component holds; if any step gives
 * null, the request is dropped. The length and name queries read the animation's clip list
 * directly, so they need a component with an animation but no player. Nothing is kept between
 * calls.
 */
#include "arena/skinning/GameObjectExtention_GPUSkinning.h"

#include <algorithm>
#include <cctype>

#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

// A missing name is caught before the dereference, and all_of is true for an empty range, so ""
// counts as blank as well. Taking unsigned char matters: isspace has undefined behaviour for the
// negative values a plain char may hold.
bool IsBlank(const std::optional<std::string>& name) {
    return !name || std::all_of(name->begin(), name->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

GPUSkinningPlayerMono* MonoOf(platform::engine::SceneObject* obj) {
    // A pointer can still be set after its object was destroyed, so both tests come before the
    // component lookup.
    return obj && !obj->IsDestroyed() ? obj->GetComponent<GPUSkinningPlayerMono>() : nullptr;
}

GPUSkinningPlayer* PlayerOf(platform::engine::SceneObject* obj) {
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    return mono ? mono->Player() : nullptr;
}

}  // namespace

void GameObjectExtention_GPUSkinning::PlayGPUSkinningAnimation(GameObject* obj, int index) {
    if (GPUSkinningPlayerMono* mono = MonoOf(obj)) mono->PlayAni(index);
}

void GameObjectExtention_GPUSkinning::PlayGPUSkinningAnimationInChildren(GameObject* obj, int index) {
    if (!obj || obj->IsDestroyed()) return;
    for (GPUSkinningPlayerMono* mono : obj->GetComponentsInChildren<GPUSkinningPlayerMono>()) mono->PlayAni(index);
}

void GameObjectExtention_GPUSkinning::PlayGPUSkinningAnimationByName(GameObject* obj,
                                                                     const std::optional<std::string>& clipName,
                                                                     float /*fadeLength*/) {
    // Must stay ahead of the dereference of clipName below, which needs a name to be present.
    if (IsBlank(clipName)) return;
    if (GPUSkinningPlayer* player = PlayerOf(obj)) player->Play(*clipName, 0);
}

void GameObjectExtention_GPUSkinning::CrossFadeGPUSkinningAnimationByName(GameObject* obj,
                                                                          const std::optional<std::string>& clipName,
                                                                          float fadeLength) {
    CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(obj, clipName, fadeLength, false);
}

void GameObjectExtention_GPUSkinning::CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(
    GameObject* obj, const std::optional<std::string>& clipName, float fadeLength, bool isForceFreshSameAnimation) {
    if (IsBlank(clipName)) return;
    if (GPUSkinningPlayer* player = PlayerOf(obj)) player->CrossFade(*clipName, fadeLength, isForceFreshSameAnimation);
}

float GameObjectExtention_GPUSkinning::GetGPUSkinningAnimationLenght(GameObject* obj, int index) {
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    if (!mono || !mono->anim) return 0;
    const auto& clips = mono->anim->clips;
    // With three clips, 0 to 2 pass while -1 and 3 give 0. The sign is tested before the cast to
    // size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(clips.size())) return 0;
    return clips[static_cast<size_t>(index)].length;
}

float GameObjectExtention_GPUSkinning::GetGPUSkinningAnimationLenghtByName(GameObject* obj,
                                                                           const std::optional<std::string>& clipName) {
    if (IsBlank(clipName)) return 0;
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    if (!mono || !mono->anim) return 0;
    const GPUSkinningClip* clip = mono->anim->FindClip(*clipName);
    // An unknown name gives 0, the same answer as a missing object, so callers cannot tell the two
    // apart.
    return clip ? clip->length : 0;
}

std::vector<std::string> GameObjectExtention_GPUSkinning::GetGPUSkinningAnimationClipNames(GameObject* obj, int& len) {
    std::vector<std::string> names;
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    if (mono && mono->anim)
        for (const auto& clip : mono->anim->clips) names.push_back(clip.name);
    // Written on every path, with 0 when there is no component or animation, so the caller need
    // not initialise it.
    len = static_cast<int>(names.size());
    return names;
}

void GameObjectExtention_GPUSkinning::ChangeGPUSkinningUpdateMode(GameObject* obj, bool isUnscaleTime) {
    if (GPUSkinningPlayerMono* mono = MonoOf(obj)) mono->SetIsUnscaleTime(isUnscaleTime);
}
