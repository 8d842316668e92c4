#pragma once
#include <functional>
#include <string>

#include <lua.hpp>

#include "ui/objects/GameObjectExtention.h"

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

// The object helpers as methods of the scripts' scene-object type ("GameObject"; the two
// transform operations on "Transform"), and the tween handle they return.
void BindGameObjectExtention(platform::script::ScriptEnv& env);
// The camera shake component.
void BindCameraShakeComponent(platform::script::ScriptEnv& env);

// Component types a script may name in GetOrAddComponent; the engine's and this library's own
// are known, later libraries add theirs.
using ScriptComponentPusher = std::function<void(lua_State*, platform::engine::Component*)>;
void AddScriptComponentType(const std::string& name, GameObjectExtention::ComponentType type,
                            ScriptComponentPusher pusher);
template <class T>
void AddScriptComponentType(const std::string& name);

}  // namespace KDV::UI

#include "platform/script/LuaStack.h"

template <class T>
void KDV::UI::AddScriptComponentType(const std::string& name) {
    AddScriptComponentType(
        name, GameObjectExtention::ComponentType::Of<T>(),
        [](lua_State* L, platform::engine::Component* c) { platform::script::Push(L, static_cast<T*>(c)); });
}
