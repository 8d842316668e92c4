/*
 * Adds the skinning helpers to the scene-object type that scripts see, so a script calls them on
 * the object itself. Most are bound as small typed lambdas that pass their arguments straight on.
 * The clip name query is a raw Lua function instead, because it hands back two values, and it is
 * stored in the method table of the class bound just before.
 */
#include "arena/skinning/GameObjectExtention_GPUSkinning_lua.h"

#include "arena/skinning/GameObjectExtention_GPUSkinning.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Arena {

void BindGameObjectExtentionGPUSkinning(platform::script::ScriptEnv& env) {
    using platform::engine::SceneObject;
    using GOE = GameObjectExtention_GPUSkinning;
    using Opt = std::optional<std::string>;
    env.BindClass<SceneObject>("GameObject")
        .Method("PlayGPUSkinningAnimation", [](SceneObject* o, int index) { GOE::PlayGPUSkinningAnimation(o, index); })
        .Method("PlayGPUSkinningAnimationInChildren",
                [](SceneObject* o, int index) { GOE::PlayGPUSkinningAnimationInChildren(o, index); })
        .Method("PlayGPUSkinningAnimationByName",
                [](SceneObject* o, Opt name, std::optional<float> fade) {
                    // Scripts may leave the fade out; it then counts as 0.
                    GOE::PlayGPUSkinningAnimationByName(o, name, fade.value_or(0));
                })
        .Method("CrossFadeGPUSkinningAnimationByName",
                [](SceneObject* o, Opt name, float fade) { GOE::CrossFadeGPUSkinningAnimationByName(o, name, fade); })
        .Method("CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation",
                [](SceneObject* o, Opt name, float fade, bool force) {
                    GOE::CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(o, name, fade, force);
                })
        .Method("GetGPUSkinningAnimationLenght",
                [](SceneObject* o, int index) { return GOE::GetGPUSkinningAnimationLenght(o, index); })
        .Method("GetGPUSkinningAnimationLenghtByName",
                [](SceneObject* o, Opt name) { return GOE::GetGPUSkinningAnimationLenghtByName(o, name); })
        .Method("ChangeGPUSkinningUpdateMode",
                [](SceneObject* o, bool unscaled) { GOE::ChangeGPUSkinningUpdateMode(o, unscaled); });
    // The clip names come back with their count, as the out parameter gives it.
    const platform::script::ClassInfo* info = env.FindClass(typeid(SceneObject));
    platform::script::detail::PushClosure(env.state(), [](lua_State* L) {
        // Lua arguments count from 1, and the first is the object the method was called on.
        auto* self = static_cast<SceneObject*>(platform::script::detail::ToObject(L, 1, typeid(SceneObject), false));
        int len = 0;
        // The query fills len, so it has to finish before the count is pushed in the next
        // statement.
        platform::script::Push(L, GOE::GetGPUSkinningAnimationClipNames(self, len));
        lua_pushinteger(L, len);
        // Tells Lua that the top two stack values are the results, in push order: first the names,
        // then the count.
        return 2;
    });
    // Relies on the class binding above, since info is used without a null test.
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, "GetGPUSkinningAnimationClipNames");
}

}  // namespace KDV::Arena
