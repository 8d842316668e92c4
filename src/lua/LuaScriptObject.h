#pragma once
#include <string>

#include "lua/LuaObjectHooks.h"
#include "platform/engine/scene/Component.h"
#include "platform/script/LuaRef.h"

namespace KDV::Lua {

// The steps LuaEntity and LuaUISub share: making the Lua object and forwarding destruction.
class LuaScriptObject {
public:
    // Makes the object (when the environment exists and the path is set), fills it from the
    // scene object's container and reads its hooks. Answers the object, or none.
    static platform::script::LuaRef Create(platform::engine::Component& owner, const std::string& luaPath,
                                           bool needRequire, LuaObjectHooks& hooks);
    // Forwards destruction once: Dispose, clears the hooks and releases the object.
    static void Destroy(platform::script::LuaRef& object, bool& isDestroyed, LuaObjectHooks& hooks);
};

}  // namespace KDV::Lua
