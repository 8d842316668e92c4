/*
 * Runs a Lua function as a coroutine of its own and maps each yield to a wait of the engine's C++
 * routine, one ResumeOnce per turn of the loop.
 */
#include "platform/script/LuaRoutine.h"

#include "platform/script/LuaError.h"

namespace platform::script {

namespace {
// Resumes `co`; answers true while it yields, with the seconds to wait (negative: a frame).
bool ResumeOnce(lua_State* main, lua_State* co, bool first, double& wait) {
    int nres = 0;
    int status = lua_resume(co, main, first ? 0 : 0, &nres);
    if (status == LUA_OK) return false;
    if (status != LUA_YIELD) {
        std::string message = lua_tostring(co, -1) ? lua_tostring(co, -1) : "error in Lua routine";
        luaL_traceback(main, co, nullptr, 0);
        std::string trace = lua_tostring(main, -1);
        lua_pop(main, 1);
        lua_settop(co, 0);
        throw LuaError(message, trace);
    }
    // The first yielded value lies at -nres: yield(0.5, "x") leaves nres = 2 and waits 0.5 s,
    // while yield() gives -1.
    wait = (nres > 0 && lua_type(co, -nres) == LUA_TNUMBER) ? lua_tonumber(co, -nres) : -1;
    lua_pop(co, nres);
    return true;
}
}  // namespace

platform::engine::Routine MakeLuaRoutine(LuaRef function) {
    lua_State* L = function.state();
    if (!L) co_return;
    lua_State* co = lua_newthread(L);
    LuaRef thread = LuaRef::FromStack(L, -1);  // keeps the coroutine alive
    lua_pop(L, 1);
    function.Push(co);
    bool first = true;
    while (true) {
        // The state may have closed during the wait, which leaves `co` dangling, so this check
        // comes before each resume.
        L = thread.state();
        if (!L) co_return;  // environment gone
        double wait = -1;
        if (!ResumeOnce(L, co, first, wait)) co_return;
        first = false;
        if (wait >= 0) co_await platform::engine::WaitForSeconds{wait};
        else co_await platform::engine::NextFrame{};
    }
}

}  // namespace platform::script
