#pragma once
#include <functional>
#include <memory>

#include "core/MonoSingleton.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

// Gives the scripts the frame: ticks the environment and forwards the frame, fixed-step,
// pause, focus, quit and back-key events to the Lua globals of the same names, bound once at Init.
class LuaBehaviour : public MonoSingleton<LuaBehaviour> {
public:
    // Shared with the entrance: the environment lives as long as anything ticks it.
    std::shared_ptr<platform::script::ScriptEnv> luaEnv;
    std::function<void(float, float)> luaUpdate;
    std::function<void()> luaLateUpdate;
    std::function<void(float)> luaFixedUpdate;
    std::function<void(bool)> luaOnApplicationPause;
    std::function<void(bool)> luaOnApplicationFocus;
    std::function<void()> luaOnApplicationQuit;
    std::function<void()> luaEscape;

    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};

}  // namespace KDV::Lua
