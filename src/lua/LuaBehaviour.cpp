/*
 * Carries engine events into Lua functions. Init takes a share of the entrance's environment and
 * looks up the global functions once; after that the engine callbacks call the stored hooks, and
 * an empty hook means the event is passed over. The entrance must have made its environment before
 * Init runs here, otherwise nothing gets bound.
 */
#include "lua/LuaBehaviour.h"

#include "lua/LuaEntrance.h"
#include "platform/engine/Engine.h"
#include "platform/script/HotPatch.h"

namespace KDV::Lua {

namespace {
// R and A are deduced from the hook, so the hook's declared type fixes what is passed to Lua. A
// global that is missing or not a function leaves the hook null. The lookup happens only here: a
// script that assigns a new function to the global later does not change the hook.
template <class R, class... A>
void BindGlobal(platform::script::ScriptEnv& env, const char* name, std::function<R(A...)>& hook) {
    platform::script::LuaRef fn = env.Global(name);
    if (fn.IsFunction()) hook = platform::script::LuaCallable<R(A...)>(std::move(fn));
    else hook = nullptr;
}
}  // namespace

void LuaBehaviour::Init() {
    KDV_HOTPATCH(void, LuaBehaviour, Init);
    LuaEntrance* entrance = LuaEntrance::Instance();
    luaEnv = entrance ? entrance->luaEnv : nullptr;
    if (!luaEnv) return;
    BindGlobal(*luaEnv, "Update", luaUpdate);
    BindGlobal(*luaEnv, "LateUpdate", luaLateUpdate);
    BindGlobal(*luaEnv, "FixedUpdate", luaFixedUpdate);
    BindGlobal(*luaEnv, "OnApplicationPause", luaOnApplicationPause);
    BindGlobal(*luaEnv, "OnApplicationFocus", luaOnApplicationFocus);
    BindGlobal(*luaEnv, "OnApplicationQuit", luaOnApplicationQuit);
    BindGlobal(*luaEnv, "OnEscape", luaEscape);
}

void LuaBehaviour::Update() {
    KDV_HOTPATCH(void, LuaBehaviour, Update);
    // Ticks even when the scripts define no Update function.
    if (luaEnv) luaEnv->Tick();
    auto& engine = platform::engine::Engine::Current();
    // Scaled time goes first, unscaled second; the Lua function relies on that order.
    if (luaUpdate)
        luaUpdate(static_cast<float>(engine.time().deltaTime), static_cast<float>(engine.time().unscaledDeltaTime));
    // Follows the Update hook in the same frame and fires when the key goes down, not while it is
    // held.
    if (luaEscape && engine.input().GetKeyDown(platform::engine::KeyCode::Escape)) luaEscape();
}

void LuaBehaviour::LateUpdate() {
    KDV_HOTPATCH(void, LuaBehaviour, LateUpdate);
    if (luaLateUpdate) luaLateUpdate();
}

void LuaBehaviour::FixedUpdate() {
    KDV_HOTPATCH(void, LuaBehaviour, FixedUpdate);
    if (luaFixedUpdate) luaFixedUpdate(static_cast<float>(platform::engine::Engine::Current().time().fixedDeltaTime));
}

void LuaBehaviour::OnApplicationPause(bool paused) {
    KDV_HOTPATCH(void, LuaBehaviour, OnApplicationPause, paused);
    if (luaOnApplicationPause) luaOnApplicationPause(paused);
}

void LuaBehaviour::OnApplicationFocus(bool focused) {
    KDV_HOTPATCH(void, LuaBehaviour, OnApplicationFocus, focused);
    if (luaOnApplicationFocus) luaOnApplicationFocus(focused);
}

void LuaBehaviour::OnApplicationQuit() {
    KDV_HOTPATCH(void, LuaBehaviour, OnApplicationQuit);
    // Scripts hear of the quit before the base class handles it, while this object is still
    // intact.
    if (luaOnApplicationQuit) luaOnApplicationQuit();
    MonoSingleton::OnApplicationQuit();
}

void LuaBehaviour::OnDestroy() {
    KDV_HOTPATCH(void, LuaBehaviour, OnDestroy);
    // Clearing a hook releases its Lua function and makes the matching handler do nothing if an
    // event still arrives.
    luaUpdate = nullptr;
    luaLateUpdate = nullptr;
    luaFixedUpdate = nullptr;
    luaOnApplicationPause = nullptr;
    luaOnApplicationFocus = nullptr;
    luaOnApplicationQuit = nullptr;
    MonoSingleton::OnDestroy();
}

}  // namespace KDV::Lua
