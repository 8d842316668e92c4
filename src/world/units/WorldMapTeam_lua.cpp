/*
 * Describes a map march and its show levels to a script environment. Scripts create a march with
 * New, which puts it under shared ownership, and fill it through InitMapTeam. Afterwards they
 * drive it with Update, UpdateMapTeamShow and HideTeam, and read or switch its state through
 * properties. TeamPosition, TeamDirection and Id are bound with a getter alone, so no setter is
 * offered for them here.
 */
#include "world/units/WorldMapTeam_lua.h"

#include <memory>

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"
#include "world/map/MapCamera.h"
#include "world/units/WorldMapTeam.h"

namespace Game {

void BindWorldMapTeam(platform::script::ScriptEnv& env) {
    using T = WorldMapTeam;
    using L = WorldMapTeamShowLevel;
    using platform::engine::SceneObject;
    // The names are spelled out by hand, so a level added to the enum stays unknown to scripts
    // until it is listed here too.
    env.BindEnum<L>("Game.WorldMapTeamShowLevel", {{"None", L::None},
                                                   {"WaitReleaseTeamModel", L::WaitReleaseTeamModel},
                                                   {"All", L::All},
                                                   {"HideHeroModel", L::HideHeroModel},
                                                   {"HideTeamModel", L::HideTeamModel},
                                                   {"HideDragon", L::HideDragon}});
    env.BindClass<T>("Game.WorldMapTeam")
        .StaticFunction("New", [] { return std::make_shared<T>(); })
        .Method("InitMapTeam",
                [](T* t, int id, MapCamera* camera, SceneObject* team, SceneObject* model, float startX, float startY,
                   float endX, float endY, float endTime, float totalTime, T::LevelCallback callback, bool isInit) {
                    // The lambda owns its callback parameter, so it can be moved on instead of
                    // copied.
                    t->InitMapTeam(id, camera, team, model, startX, startY, endX, endY, endTime, totalTime,
                                   std::move(callback), isInit);
                })
        .Method("Update", &T::Update)
        .Method("UpdateMapTeamShow", &T::UpdateMapTeamShow)
        .Method("HideTeam", &T::HideTeam)
        .Property("TeamPosition", &T::TeamPosition)
        .Property("TeamDirection", &T::TeamDirection)
        .Property("Id", &T::Id)
        .Property("IsEnableShowCount", &T::IsEnableShowCount, &T::SetIsEnableShowCount)
        .Property("IsActive", &T::IsActive, &T::SetIsActive)
        .Property("IsShow", &T::IsShow, &T::SetIsShow)
        .Property("IsOver", &T::IsOver, &T::SetIsOver);
}

}  // namespace Game
