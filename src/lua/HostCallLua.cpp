/*
 * Runs fixed Lua statements in the entrance's environment. Both public calls go through Run, which
 * logs an error and runs nothing when the entrance or its environment is missing.
 */
#include "lua/HostCallLua.h"

#include "lua/LuaEntrance.h"
#include "platform/engine/EngineLog.h"

namespace {
void Run(const char* statement) {
    KDV::Lua::LuaEntrance* entrance = KDV::Lua::LuaEntrance::Instance();
    platform::script::ScriptEnv* env = entrance ? entrance->GetLuaEnv() : nullptr;
    if (!env) {
        platform::engine::EngineLog::Error("HostCallLua: the Lua environment is not initialised");
        return;
    }
    env->DoString(statement, "chunk");
}
}  // namespace

void HostCallLua::PushGMPanel() { Run("UIManager.PushPanel(UIPanelType.GM)"); }

void HostCallLua::GMSwitchUser() {
    // Set first, so the flag already holds when LoadScene runs.
    Run("LoginScene.isFromGM = true");
    Run("SceneManager.LoadScene(SceneType.Login)");
}
