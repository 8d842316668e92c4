/*
 * Drives LuaBehaviour through engine frames and checks which global Lua hooks it calls. Init looks
 * the hooks up once; from then on the engine's frame, key and application events reach the
 * functions found. The scripts record their calls in globals, which the tests read back after
 * stepping, so hooks must be defined before Init.
 */
#include "lua/LuaBehaviour.h"

#include <gtest/gtest.h>

#include "LuaTestSupport.h"

using KDV::Lua::LuaBehaviour;

namespace {

TEST(LuaBehaviour, ForwardsFrameHooksBoundAtInit) {
    luatest::LuaFixture lf;
    lf.env().DoString(R"(
        calls = {}
        function Update(dt, udt) calls[#calls + 1] = string.format('U%.3f/%.3f', dt, udt) end
        function LateUpdate() calls[#calls + 1] = 'L' end
        function FixedUpdate(step) calls[#calls + 1] = string.format('F%.2f', step) end
        function OnApplicationPause(p) calls[#calls + 1] = 'P' .. tostring(p) end
        function OnApplicationFocus(f) calls[#calls + 1] = 'G' .. tostring(f) end
        function OnApplicationQuit() calls[#calls + 1] = 'Q' end
        function OnEscape() calls[#calls + 1] = 'E' end
    )");
    lf.fx.engine->time().timeScale = 0.5;
    LuaBehaviour::Instance()->Init();
    lf.env().DoString("function Update() calls[#calls + 1] = 'late binding' end");  // never seen
    // One frame of 0.1 at time scale 0.5 gives Update a scaled 0.05 and an unscaled 0.1, hence
    // U0.050/0.100 below.
    lf.fx.Step(1, 0.1);
    lf.fx.engine->input().QueueKeyDown(platform::engine::KeyCode::Escape);
    lf.fx.Step(1, 0.1);
    // Pause and focus are delivered directly by these calls, with no further frame step.
    lf.fx.engine->SendApplicationPause(true);
    lf.fx.engine->SendApplicationFocus(false);
    std::string all = lf.Eval<std::string>("table.concat(calls, ' ')");
    EXPECT_NE(all.find("U0.050/0.100"), std::string::npos) << all;
    EXPECT_NE(all.find("F0.02"), std::string::npos) << all;
    EXPECT_EQ(all.find("late binding"), std::string::npos) << all;
    // One queued key press must give one OnEscape call.
    EXPECT_EQ(
        lf.Eval<int>(
            "(function() local n = 0 for _, c in ipairs(calls) do if c == 'E' then n = n + 1 end end return n end)()"),
        1);
    // Two single-frame steps give two LateUpdate calls.
    EXPECT_EQ(
        lf.Eval<int>(
            "(function() local n = 0 for _, c in ipairs(calls) do if c == 'L' then n = n + 1 end end return n end)()"),
        2);
    EXPECT_NE(all.find("Ptrue"), std::string::npos);
    EXPECT_NE(all.find("Gfalse"), std::string::npos);
}

TEST(LuaBehaviour, OnlyUpdateDefinedAndNothingBeforeInit) {
    luatest::LuaFixture lf;
    lf.env().DoString("n = 0 function Update(dt, udt) n = n + 1 end");
    LuaBehaviour* b = LuaBehaviour::Instance();
    lf.fx.Step(3);
    EXPECT_EQ(lf.Eval<int>("n"), 0);  // not initialised: nothing reaches the scripts
    b->Init();
    lf.fx.Step(3);
    EXPECT_EQ(lf.Eval<int>("n"), 3);
    // The flags tell which hooks Init found; a script without LateUpdate or OnEscape leaves them
    // false.
    EXPECT_FALSE(b->luaLateUpdate);
    EXPECT_FALSE(b->luaEscape);
}

TEST(LuaBehaviour, KeepsTickingAfterTheEntranceForgotTheEnvironmentAndTheRunKeepsItOpen) {
    luatest::LuaFixture lf;
    lf.env().DoString("n = 0 function Update() n = n + 1 end");
    LuaBehaviour* b = LuaBehaviour::Instance();
    b->Init();
    // A weak pointer watches the environment's lifetime without extending it.
    std::weak_ptr<platform::script::ScriptEnv> env = lf.entrance->luaEnv;
    lf.entrance->Dispose();
    EXPECT_EQ(lf.entrance->GetLuaEnv(), nullptr) << "the entrance forgets it";
    lf.fx.Step(2);  // the frame forwarding still ticks and calls into it
    // lf.Eval would dereference the entrance's environment, which is null after Dispose, so n is
    // read through the behaviour's own pointer. The pop balances the value lua_getglobal pushed.
    lua_State* L = b->luaEnv->state();
    lua_getglobal(L, "n");
    EXPECT_EQ(lua_tointeger(L, -1), 2);
    lua_pop(L, 1);
    b->luaEnv.reset();
    EXPECT_FALSE(env.expired()) << "not closed: the run keeps it to its end";
}

// An error raised in a hook doesn't leave Step as a C++ exception; it becomes an Exception entry
// in the log.
TEST(LuaBehaviour, ErrorsOfHooksReachTheEngineLog) {
    luatest::LuaFixture lf;
    lf.env().DoString("function Update() error('update failed') end");
    LuaBehaviour::Instance()->Init();
    lf.fx.Step();
    EXPECT_TRUE(lf.fx.log.Contains(platform::engine::LogType::Exception, "update failed"));
}

}  // namespace
