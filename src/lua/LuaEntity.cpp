/*
 * Ties a Lua table to the life of a component. Awake creates the table from luaPath, the later
 * engine events call the matching Lua function with that table if one is set, and OnDestroy hands
 * the table back to LuaScriptObject.
 */
#include "lua/LuaEntity.h"

#include "lua/LuaScriptObject.h"
#include "platform/script/HotPatch.h"

namespace KDV::Lua {

void LuaEntity::CreateEntity() {
    KDV_HOTPATCH(void, LuaEntity, CreateEntity);
    entityTable = LuaScriptObject::Create(*this, luaPath, false, *this);
}

void LuaEntity::Awake() {
    KDV_HOTPATCH(void, LuaEntity, Awake);
    // The table has to exist before the Awake hook, which receives it as its argument.
    CreateEntity();
    CallIfSet(luaAwake, entityTable);
}

void LuaEntity::OnEnable() {
    KDV_HOTPATCH(void, LuaEntity, OnEnable);
    CallIfSet(luaOnEnable, entityTable);
}

void LuaEntity::Start() {
    KDV_HOTPATCH(void, LuaEntity, Start);
    CallIfSet(luaStart, entityTable);
}

void LuaEntity::OnDisable() {
    KDV_HOTPATCH(void, LuaEntity, OnDisable);
    CallIfSet(luaOnDisable, entityTable);
}

void LuaEntity::OnDestroy() {
    KDV_HOTPATCH(void, LuaEntity, OnDestroy);
    LuaScriptObject::Destroy(entityTable, isDestroyed, *this);
}

}  // namespace KDV::Lua
