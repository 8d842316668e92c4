/*
 * Publishes MapHelper's script-facing functions as static members of a Lua class. Functions with
 * one result or none go through the binder with small lambdas; the two camera-centre queries have
 * two out values, so they are written as raw Lua functions and put into the class table by hand
 * afterwards.
 */
#include "world/map/MapHelper_lua.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"
#include "world/map/MapHelper.h"

namespace Game {

namespace {

// Without a rig the script receives -1, -1, the fallback set by MapHelper.
int CameraCenterLocation(lua_State* L) {
    int x = 0, y = 0;
    MapHelper::GetCameraCenterLocation(x, y);
    lua_pushinteger(L, x);
    lua_pushinteger(L, y);
    return 2;
}

int CameraCenterPosition(lua_State* L) {
    float x = 0, y = 0;
    MapHelper::GetCameraCenterPosition(x, y);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    return 2;
}

}  // namespace

void BindMapHelper(platform::script::ScriptEnv& env) {
    using platform::engine::Vector2;
    env.BindClass<MapHelper>("Game.MapHelper")
        .StaticFunction("InputRaycastLocation",
                        [](Vector2 p, float w, float h) { return MapHelper::InputRaycastLocation(p, w, h); })
        .StaticFunction("IsIntersectCamera",
                        [](float x, float y, float w, float h, float extend) {
                            return MapHelper::IsIntersectCamera(x, y, w, h, extend);
                        })
        .StaticFunction("DrawQuadTree",
                        [](float x, float y, float w, float h, int node) { MapHelper::DrawQuadTree(x, y, w, h, node); })
        .StaticFunction("SetMeshTiling",
                        [](platform::engine::SceneObject* o, float x, float y) { MapHelper::SetMeshTiling(o, x, y); });
    lua_State* L = env.state();
    // Needs the class registered above. The table sits at -1, then at -2 once a closure is pushed;
    // lua_setfield pops the closure, and the final pop leaves the stack as it was found.
    platform::script::detail::PushClassTable(L, "Game.MapHelper");
    platform::script::detail::PushClosure(L, &CameraCenterLocation);
    lua_setfield(L, -2, "GetCameraCenterLocation");
    platform::script::detail::PushClosure(L, &CameraCenterPosition);
    lua_setfield(L, -2, "GetCameraCenterPosition");
    lua_pop(L, 1);
}

}  // namespace Game
