/*
 * Ties a component's life events to a Lua object that is made on first need. Awake and GetUISub
 * both go through CreateUISub, so whichever comes first makes the object and the other reuses it.
 */
#include "lua/LuaUISub.h"

#include "lua/LuaScriptObject.h"
#include "platform/script/HotPatch.h"

namespace KDV::Lua {

platform::script::LuaRef LuaUISub::GetUISub() {
    KDV_HOTPATCH(platform::script::LuaRef, LuaUISub, GetUISub);
    CreateUISub();
    return uiSubTable;
}

void LuaUISub::CreateUISub() {
    KDV_HOTPATCH(void, LuaUISub, CreateUISub);
    // Once destroyed, the component never makes a new object, so a late GetUISub answers an empty
    // reference.
    if (uiSubTable || isDestroyed) return;
    // The component is passed twice: as the owner, and as the hook set it inherits, which Create
    // fills.
    uiSubTable = LuaScriptObject::Create(*this, luaPath, true, *this);
}

void LuaUISub::Awake() {
    KDV_HOTPATCH(void, LuaUISub, Awake);
    CreateUISub();
    CallIfSet(luaAwake, uiSubTable);
}

void LuaUISub::OnEnable() {
    KDV_HOTPATCH(void, LuaUISub, OnEnable);
    CallIfSet(luaOnEnable, uiSubTable);
}

void LuaUISub::Start() {
    KDV_HOTPATCH(void, LuaUISub, Start);
    CallIfSet(luaStart, uiSubTable);
}

void LuaUISub::OnDisable() {
    KDV_HOTPATCH(void, LuaUISub, OnDisable);
    CallIfSet(luaOnDisable, uiSubTable);
}

void LuaUISub::OnDestroy() {
    KDV_HOTPATCH(void, LuaUISub, OnDestroy);
    LuaScriptObject::Destroy(uiSubTable, isDestroyed, *this);
}

}  // namespace KDV::Lua
