#pragma once
#include <string>

#include "lua/LuaObjectHooks.h"
#include "platform/engine/scene/Component.h"
#include "platform/script/LuaRef.h"

namespace KDV::Lua {

// A scene object whose behaviour is a Lua object: made at creation, given the object's
// container entries, and told of the object's life events.
class LuaUISub : public platform::engine::Component, public LuaObjectHooks {
public:
    LuaUISub() = default;
    explicit LuaUISub(std::string path) : luaPath(std::move(path)) {}

    std::string luaPath;
    platform::script::LuaRef uiSubTable;
    bool isDestroyed = false;

    const std::string& LuaPath() const { return luaPath; }
    void SetLuaPath(const std::string& value) { luaPath = value; }
    // The Lua object, made first when it does not exist yet.
    platform::script::LuaRef GetUISub();
    void CreateUISub();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace KDV::Lua
