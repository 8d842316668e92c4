// The baked-skinning operations of the object helpers live here, beside the player component
// they drive: the interface library that declares them sits below the arena in the link order.
#include <algorithm>
#include <cctype>

#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "ui/objects/GameObjectExtention.h"

namespace {

bool IsBlank(const std::optional<std::string>& name) {
    return !name || std::all_of(name->begin(), name->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

GPUSkinningPlayerMono* MonoOf(platform::engine::SceneObject* obj) {
    return obj && !obj->IsDestroyed() ? obj->GetComponent<GPUSkinningPlayerMono>() : nullptr;
}

GPUSkinningPlayer* PlayerOf(platform::engine::SceneObject* obj) {
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    return mono ? mono->Player() : nullptr;
}

}  // namespace

void GameObjectExtention::PlayGPUSkinningAnimation(GameObject* obj, int index) {
    if (GPUSkinningPlayerMono* mono = MonoOf(obj)) mono->PlayAni(index);
}

void GameObjectExtention::PlayGPUSkinningAnimationInChildren(GameObject* obj, int index) {
    if (!obj || obj->IsDestroyed()) return;
    for (GPUSkinningPlayerMono* mono : obj->GetComponentsInChildren<GPUSkinningPlayerMono>()) mono->PlayAni(index);
}

void GameObjectExtention::PlayGPUSkinningAnimationByName(GameObject* obj, const std::optional<std::string>& clipName,
                                                         float /*fadeLength*/) {
    if (IsBlank(clipName)) return;
    if (GPUSkinningPlayer* player = PlayerOf(obj)) player->Play(*clipName, 0);
}

void GameObjectExtention::CrossFadeGPUSkinningAnimationByName(GameObject* obj,
                                                              const std::optional<std::string>& clipName,
                                                              float fadeLength) {
    CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(obj, clipName, fadeLength, false);
}

void GameObjectExtention::CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(
    GameObject* obj, const std::optional<std::string>& clipName, float fadeLength, bool isForceFreshSameAnimation) {
    if (IsBlank(clipName)) return;
    if (GPUSkinningPlayer* player = PlayerOf(obj)) player->CrossFade(*clipName, fadeLength, isForceFreshSameAnimation);
}

float GameObjectExtention::GetGPUSkinningAnimationLenght(GameObject* obj, int index) {
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    if (!mono || !mono->anim) return 0;
    const auto& clips = mono->anim->clips;
    if (index < 0 || index >= static_cast<int>(clips.size())) return 0;
    return clips[static_cast<size_t>(index)].length;
}

float GameObjectExtention::GetGPUSkinningAnimationLenghtByName(GameObject* obj,
                                                               const std::optional<std::string>& clipName) {
    if (IsBlank(clipName)) return 0;
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    if (!mono || !mono->anim) return 0;
    const GPUSkinningClip* clip = mono->anim->FindClip(*clipName);
    return clip ? clip->length : 0;
}

std::vector<std::string> GameObjectExtention::GetGPUSkinningAnimationClipNames(GameObject* obj, int& len) {
    std::vector<std::string> names;
    GPUSkinningPlayerMono* mono = MonoOf(obj);
    if (mono && mono->anim)
        for (const auto& clip : mono->anim->clips) names.push_back(clip.name);
    len = static_cast<int>(names.size());
    return names;
}

void GameObjectExtention::ChangeGPUSkinningUpdateMode(GameObject* obj, bool isUnscaleTime) {
    if (GPUSkinningPlayerMono* mono = MonoOf(obj)) mono->SetIsUnscaleTime(isUnscaleTime);
}
