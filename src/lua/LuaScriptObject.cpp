/*
 * Carries a script-backed component's Lua object from creation to release. Create makes the
 * object, fills it from the container and then reads the hooks, while Destroy undoes this and
 * calls Dispose last. The caller owns the table reference, the destroyed flag and the hooks, which
 * are passed in by reference.
 */
#include "lua/LuaScriptObject.h"

#include "core/Debuger.h"
#include "lua/LuaEntrance.h"
#include "lua/LuaNew.h"
#include "lua/ObjectContainer.h"
#include "platform/engine/scene/SceneObject.h"

namespace KDV::Lua {

platform::script::LuaRef LuaScriptObject::Create(platform::engine::Component& owner, const std::string& luaPath,
                                                 bool needRequire, LuaObjectHooks& hooks) {
    LuaEntrance* entrance = LuaEntrance::Instance();
    if (!entrance || !entrance->GetLuaEnv()) return {};
    if (luaPath.empty()) {
        Debuger::LogError("Lua资源文件未赋值：" + owner.name());
        return {};
    }
    platform::script::LuaRef object = LuaNew::GetLuaNewTable(luaPath, owner.sceneObject(), needRequire);
    if (!object) return {};
    // an object without a container simply gets no entries
    if (auto* container = owner.sceneObject()->GetComponent<ObjectContainer>()) container->SetLuaTable(object);
    // Read after the container has filled the table, so a function stored by New is seen unless a
    // container entry with the same key replaced it.
    hooks.Read(object);
    return object;
}

void LuaScriptObject::Destroy(platform::script::LuaRef& object, bool& isDestroyed, LuaObjectHooks& hooks) {
    if (!object || isDestroyed) return;
    // Set before Dispose runs, so a script that triggers destruction again from inside Dispose
    // returns at the check above.
    isDestroyed = true;
    // Copied out first because the member is cleared below, before the call is made.
    LuaObjectHooks::Act dispose = hooks.luaEntityBaseDispose;
    hooks.luaStart = nullptr;
    hooks.luaOnEnable = nullptr;
    hooks.luaOnDisable = nullptr;
    hooks.luaEntityBaseDispose = nullptr;
    platform::script::LuaRef released = std::move(object);
    object.Reset();
    LuaObjectHooks::CallIfSet(dispose, released);
}

}  // namespace KDV::Lua
