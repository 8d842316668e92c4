#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform::engine {
class SceneObject;
}

// The object helpers' baked-skinning operations, beside the player component they drive (the
// interface library's helpers sit below the arena in the link order). Stateless; a missing
// object or player gives a neutral result. A blank clip name is absent, empty or white space.
class GameObjectExtention_GPUSkinning {
public:
    using GameObject = platform::engine::SceneObject;

    static void PlayGPUSkinningAnimation(GameObject* obj, int index);
    static void PlayGPUSkinningAnimationInChildren(GameObject* obj, int index);
    static void PlayGPUSkinningAnimationByName(GameObject* obj, const std::optional<std::string>& clipName,
                                               float fadeLength);
    static void CrossFadeGPUSkinningAnimationByName(GameObject* obj, const std::optional<std::string>& clipName,
                                                    float fadeLength);
    static void CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(
        GameObject* obj, const std::optional<std::string>& clipName, float fadeLength, bool isForceFreshSameAnimation);
    static float GetGPUSkinningAnimationLenght(GameObject* obj, int index);
    static float GetGPUSkinningAnimationLenghtByName(GameObject* obj, const std::optional<std::string>& clipName);
    static std::vector<std::string> GetGPUSkinningAnimationClipNames(GameObject* obj, int& len);
    static void ChangeGPUSkinningUpdateMode(GameObject* obj, bool isUnscaleTime);
};
