/*
 * Gives scripts the march manager. Plain methods are bound directly, while the two creation calls
 * are hand-written because they return two values, the march and its id, where C++ uses an out
 * parameter. Both come from one template, whose flag decides whether a thirteenth argument is
 * read.
 */
#include "world/units/WorldMapTeamManager_lua.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"
#include "world/map/MapCamera.h"
#include "world/units/WorldMapTeamManager.h"

namespace Game {

namespace {

using platform::engine::SceneObject;
using platform::script::StackOf;

// Index 1 is the manager itself, so the script's own arguments start at 2.
template <class V>
V Arg(lua_State* L, int index) {
    return StackOf<V>::Get(L, index);
}

// manager:CreateMapTeam(camera, team, model, startX, startY, endX, endY, endTime, totalTime,
// callback, isInit[, isEnableShowCount]) -> march, id
template <bool WithShowCount>
int CreateMapTeam(lua_State* L) {
    auto* self =
        static_cast<WorldMapTeamManager*>(platform::script::detail::ToObject(L, 1, typeid(WorldMapTeamManager), false));
    int id = 0;
    WorldMapTeamManager::TeamPtr team;
    auto* camera = Arg<MapCamera*>(L, 2);
    auto* root = Arg<SceneObject*>(L, 3);
    auto* model = Arg<SceneObject*>(L, 4);
    // Reading into locals fixes the order from left to right; C++ leaves the order open for
    // arguments inside one call.
    const float startX = Arg<float>(L, 5), startY = Arg<float>(L, 6), endX = Arg<float>(L, 7), endY = Arg<float>(L, 8),
                endTime = Arg<float>(L, 9), totalTime = Arg<float>(L, 10);
    auto callback = Arg<WorldMapTeam::LevelCallback>(L, 11);
    const bool isInit = Arg<bool>(L, 12);
    // The branch is chosen at compile time. The short form does not look at index 13, and its
    // marches count towards the level.
    if constexpr (WithShowCount) {
        team = self->CreateMapTeam_1_55_00(camera, root, model, startX, startY, endX, endY, endTime, totalTime,
                                           std::move(callback), isInit, Arg<bool>(L, 13), id);
    } else {
        team = self->CreateMapTeam(camera, root, model, startX, startY, endX, endY, endTime, totalTime,
                                   std::move(callback), isInit, id);
    }
    platform::script::Push(L, team);
    lua_pushinteger(L, id);
    // Tells Lua that two results are on the stack, the march below the id, so a script receives
    // the march first.
    return 2;
}

}  // namespace

void BindWorldMapTeamManager(platform::script::ScriptEnv& env) {
    using T = WorldMapTeamManager;
    env.BindClass<T>("Game.WorldMapTeamManager")
        .Base<platform::engine::Component>()
        .StaticProperty("Instance", [] { return T::Instance(); })
        .Property("BatchCheckLimit", &T::BatchCheckLimit, &T::SetBatchCheckLimit)
        .Method("RemoveMapTeam", &T::RemoveMapTeam)
        .Method("ReleaseAll", &T::ReleaseAll)
        .Method("SetWorldMapTeamLimitCount", &T::SetWorldMapTeamLimitCount)
        .Method("SetWorldMapTeamLimitCountWithDragonLimit", &T::SetWorldMapTeamLimitCountWithDragonLimit)
        .Method("SetWorldMapTeamSoundConfigId", &T::SetWorldMapTeamSoundConfigId);
    // The class has to be bound before this lookup, as the closures go into its method table.
    const platform::script::ClassInfo* info = env.FindClass(typeid(T));
    platform::script::detail::PushClosure(env.state(), &CreateMapTeam<false>);
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, "CreateMapTeam");
    platform::script::detail::PushClosure(env.state(), &CreateMapTeam<true>);
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, "CreateMapTeam_1_55_00");
}

}  // namespace Game
