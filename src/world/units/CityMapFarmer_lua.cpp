/*
 * Lets scripts drive a CityMapFarmer. Init and BreakRun are bound directly, while SetPath is a
 * hand-written closure that turns a Lua array of tables into location pointers before it calls the
 * C++ method. The closure is stored in the method table once BindClass has registered the class.
 */
#include "world/units/CityMapFarmer_lua.h"

#include <vector>

#include "platform/script/ScriptEnv.h"
#include "world/map/LuaLocation.h"
#include "world/units/CityMapFarmer.h"

namespace Game {

namespace {

// farmer:SetPath({{x =, y =}, ...}, endCallback, isRun)
int SetPath(lua_State* L) {
    auto* self = static_cast<CityMapFarmer*>(platform::script::detail::ToObject(L, 1, typeid(CityMapFarmer), false));
    if (!lua_istable(L, 2)) platform::script::ThrowArgError(L, 2, "array of locations");
    std::vector<LuaLocation> locations;
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, 2));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, 2, k);
        if (!lua_istable(L, -1))
            throw platform::script::BindError("SetPath: location " + std::to_string(k) + " is not a table");
        locations.emplace_back(platform::script::LuaRef::FromStack(L, -1));
        lua_pop(L, 1);
    }
    auto callback = platform::script::StackOf<CityMapFarmer::EndCallback>::Get(L, 3);
    // A missing or nil fourth argument reads as false, so the farmer walks.
    const bool isRun = lua_toboolean(L, 4);
    std::vector<const Location*> path;
    path.reserve(locations.size());
    // The pointers lead into locations, so they are taken only after that vector has stopped
    // growing; they stay valid until this function returns.
    for (const LuaLocation& l : locations) path.push_back(&l);
    self->SetPath(path, std::move(callback), isRun);
    return 0;
}

}  // namespace

void BindCityMapFarmer(platform::script::ScriptEnv& env) {
    using T = CityMapFarmer;
    env.BindClass<T>("Game.CityMapFarmer")
        .Base<platform::engine::Component>()
        .Method("Init", &T::Init)
        .Method("BreakRun", &T::BreakRun);
    const platform::script::ClassInfo* info = env.FindClass(typeid(T));
    platform::script::detail::PushClosure(env.state(), &SetPath);
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, "SetPath");
}

}  // namespace Game
