/*
 * Lets scripts cast a ray: the Lua table is turned into an engine ray, PhysicsUtils does the cast,
 * and the outcome goes back as two results, a boolean and a hit table or nil.
 */
#include <stdexcept>

#include "core/CoreBindings_lua.h"
#include "core/PhysicsUtils.h"
#include "platform/engine/physics/Collider.h"
#include "platform/script/ClassBinder.h"
#include "platform/script/LuaStack.h"

namespace KDV::Lua {

namespace {
using platform::engine::Vector3;
using platform::script::Stack;

// The ray as the scripts give it: {origin = {x, y, z}, direction = {x, y, z}}.
platform::engine::Ray RayAt(lua_State* L, int index) {
    // The index must be absolute, as the 1 passed by Raycast is: the first lua_getfield pushes a
    // value, which would shift a negative index before the second.
    if (!lua_istable(L, index))
        throw std::invalid_argument("PhysicsUtils.Raycast: the ray is a table {origin, direction}");
    lua_getfield(L, index, "origin");
    const Vector3 origin = Stack<Vector3>::Get(L, -1);
    lua_getfield(L, index, "direction");
    const Vector3 direction = Stack<Vector3>::Get(L, -1);
    // Removes both fetched fields, leaving the stack as it was on entry.
    lua_pop(L, 2);
    return platform::engine::Ray(origin, direction);
}

// The out hit comes back as a second result: {point, normal, distance, collider}, or nil.
int Raycast(lua_State* L) {
    platform::engine::RaycastHit hit;
    const bool found = PhysicsUtils::Raycast(RayAt(L, 1), hit);
    lua_pushboolean(L, found);
    if (!found) {
        lua_pushnil(L);
        // Both paths return two values, so a script can always unpack a pair.
        return 2;
    }
    lua_createtable(L, 0, 4);
    Stack<Vector3>::Push(L, hit.point);
    lua_setfield(L, -2, "point");
    Stack<Vector3>::Push(L, hit.normal);
    lua_setfield(L, -2, "normal");
    lua_pushnumber(L, hit.distance);
    lua_setfield(L, -2, "distance");
    // Pushed as its Component base, so the script value is made for that type rather than for
    // Collider.
    platform::script::Push(L, static_cast<platform::engine::Component*>(hit.collider));
    lua_setfield(L, -2, "collider");
    return 2;
}
}  // namespace

void BindPhysicsUtils(platform::script::ScriptEnv& env) {
    // Creates the global class table that the lines below fetch and extend with Raycast, so it has
    // to run first.
    env.BindClass<PhysicsUtils>("PhysicsUtils");
    lua_State* L = env.state();
    lua_getglobal(L, "PhysicsUtils");
    platform::script::detail::PushClosure(L, [](lua_State* S) { return Raycast(S); });
    lua_setfield(L, -2, "Raycast");
    lua_pop(L, 1);
}

}  // namespace KDV::Lua
