#pragma once
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaRef.h"

namespace KDV::Lua {

// Makes the Lua objects of script-backed components and panels by calling a script class's New.
class LuaNew {
public:
    static platform::script::LuaRef GetLuaNewTable(const std::string& luaPath, platform::engine::SceneObject* go,
                                                   bool needRequire);
    // The panel form: `uIPanelData` is the panel record as the scripts see it.
    static platform::script::LuaRef GetLuaNewTable(const std::string& luaPath, platform::engine::SceneObject* go,
                                                   const platform::script::LuaRef& uIPanelData, bool needRequire);
    // The class name of a script path: after its last "/" up to its first ".".
    static std::string GetLuaClassName(const std::string& luaPath);
};

}  // namespace KDV::Lua
