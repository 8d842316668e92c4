/*
 * Opens the fog of war to Lua scripts. Simple properties and methods are bound directly, while
 * colorBuffer has its own getter and setter that translate between the cell vector and an array of
 * tables with r, g, b and a. Scripts get a copy: editing a cell table changes nothing until the
 * array is assigned back, and the fog texture follows only at the next UpdateFog.
 */
#include "world/fog/FogOfWar_lua.h"

#include <cmath>
#include <memory>

#include "lua/LuaBindings.h"
#include "platform/engine/render/KeywordMaterial.h"
#include "platform/script/ScriptEnv.h"
#include "world/fog/FogOfWar.h"

namespace Game {

namespace {

using platform::engine::Color32;
using platform::engine::KeywordMaterial;

FogOfWar* SelfAt(lua_State* L) {
    return static_cast<FogOfWar*>(platform::script::detail::ToObject(L, 1, typeid(FogOfWar), false));
}

void PushCell(lua_State* L, const Color32& c) {
    // Room for four named entries and no array part.
    lua_createtable(L, 0, 4);
    const std::pair<const char*, std::uint8_t> channels[] = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    for (const auto& [key, value] : channels) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, key);
    }
}

std::uint8_t ReadChannel(lua_State* L, int cell, const char* key) {
    lua_getfield(L, cell, key);
    int isNumber = 0;
    const lua_Number v = lua_tonumberx(L, -1, &isNumber);
    // Popped before the check, so the stack is level again on both ways out.
    lua_pop(L, 1);
    // The range is tested before rounding, so 255.4 is refused while 127.5 is accepted and becomes
    // 128. Numeric strings pass as well.
    if (!isNumber || !std::isfinite(v) || v < 0 || v > 255)
        throw platform::script::BindError(std::string("colorBuffer: channel ") + key + " is not a byte");
    return static_cast<std::uint8_t>(std::lround(v));
}

int GetColorBuffer(lua_State* L) {
    const auto& cells = SelfAt(L)->colorBuffer;
    lua_createtable(L, static_cast<int>(cells.size()), 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        PushCell(L, cells[i]);
        // Lua arrays start at 1, so cell (x, y) sits at x + y * mapWidth + 1: on a map 10 wide,
        // cell (3, 2) is element 24. The call also pops the cell table.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

// The whole array is read before the image changes, so a bad cell leaves the old image.
int SetColorBuffer(lua_State* L) {
    FogOfWar* self = SelfAt(L);
    if (!lua_istable(L, 2)) platform::script::ThrowArgError(L, 2, "table");
    std::vector<Color32> cells;
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, 2));
    cells.reserve(static_cast<size_t>(n));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, 2, k);
        if (!lua_istable(L, -1))
            throw platform::script::BindError("colorBuffer: cell " + std::to_string(k) + " is not a table");
        // An absolute index stays right while ReadChannel pushes values on top.
        const int cell = lua_gettop(L);
        cells.push_back({ReadChannel(L, cell, "r"), ReadChannel(L, cell, "g"), ReadChannel(L, cell, "b"),
                         ReadChannel(L, cell, "a")});
        lua_pop(L, 1);
    }
    // The length is not compared with the map here. UpdateFog throws for a cell image of the wrong
    // size.
    self->colorBuffer = std::move(cells);
    return 0;
}

void BindMaterial(platform::script::ScriptEnv& env) {
    using platform::engine::Material;
    // Material is bound first because KeywordMaterial names it as its base. A class that is
    // already known is left as it is.
    if (!env.FindClass(typeid(Material)))
        env.BindClass<Material>("Material").Property("name", [](Material* m) { return m->name; });
    if (env.FindClass(typeid(KeywordMaterial))) return;
    using M = KeywordMaterial;
    env.BindClass<M>("KeywordMaterial")
        .Base<Material>()
        .Property("shader", [](M* m) { return m->shaderName(); })
        .Method("GetFloat", [](M* m, std::string property) { return m->GetFloat(property); })
        .Method("SetFloat", [](M* m, std::string property, float value) { m->SetFloat(property, value); })
        .Method("HasFloat", [](M* m, std::string property) { return m->HasFloat(property); });
}

}  // namespace

void BindFogOfWar(platform::script::ScriptEnv& env) {
    using T = FogOfWar;
    // The texture and material classes come before the fog class, whose fogTexture and blurMat
    // hand such objects to scripts.
    KDV::Lua::BindTexture(env);
    BindMaterial(env);
    env.BindClass<T>("Game.FogOfWar")
        .StaticFunction("New", [] { return std::make_shared<T>(); })
        .Property("mapWidth", [](T* t) { return t->mapWidth; })
        .Property("mapHeight", [](T* t) { return t->mapHeight; })
        .Property("fogTexture", [](T* t) { return t->fogTexture(); })
        .Field("blurMat", &T::blurMat)
        .Method("InitMap", &T::InitMap)
        .Method("Index", &T::Index)
        .Method("UnlockFog", &T::UnlockFog)
        .Method("LockFog", &T::LockFog)
        .Method("UpdateFog", &T::UpdateFog)
        .Method("Release", &T::Release);
    const platform::script::ClassInfo* info = env.FindClass(typeid(T));
    lua_State* L = env.state();
    // These two work on the Lua stack themselves, so they go directly into the class's getter and
    // setter tables, under the same name.
    platform::script::detail::PushClosure(L, &GetColorBuffer);
    platform::script::detail::StoreInTable(L, info->gettersRef, "colorBuffer");
    platform::script::detail::PushClosure(L, &SetColorBuffer);
    platform::script::detail::StoreInTable(L, info->settersRef, "colorBuffer");
}

}  // namespace Game
