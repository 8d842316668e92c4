/*
 * Runs Lua scripts against the bindings of SimpleBezier and CGPlayer, and checks both directions:
 * script calls and assignments reach the C++ objects, and C++ events reach script functions.
 * Scripts leave their results in globals, which small helpers read back through the Lua stack.
 * CGPlayer's state is static, so it is prepared before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/SimpleBezier.h"
#include "world/effects/SimpleBezier_lua.h"
#include "world/video/CGPlayer.h"
#include "world/video/CGPlayer_lua.h"

namespace {

using platform::engine::SceneObject;

// Pops what it pushed, so the stack stays level over many reads. An unset global reads as 0.
double Num(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    const double v = lua_tonumber(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}
// Unset and false look the same here, so an expected false needs other evidence that the script
// got that far.
bool Flag(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    const bool v = lua_toboolean(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}

// The environment is declared after the engine and is therefore destroyed first.
struct PresentationBindingsTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    platform::script::ScriptEnv env;

    void SetUp() override {
        Game::BindSimpleBezier(env);
        BindCGPlayer(env);
        CGPlayer::GameUid = 0;  // the next Play is refused: no template needed
        CGPlayer::OnPlayEndCallback = nullptr;
    }
    // The callback may hold a Lua function, so it is dropped while the environment still exists.
    void TearDown() override { CGPlayer::OnPlayEndCallback = nullptr; }
};

TEST_F(PresentationBindingsTest, ScriptsFlyABezierInBothFormsAndHearTheEnd) {
    SceneObject* go = SceneObject::Create("flyer");
    auto* bezier = go->AddComponent<Game::SimpleBezier>();
    env.SetGlobal("bezier", bezier);
    fx.Step();
    // Three points as nine plain numbers, then the duration, two flags and the end callback. The
    // second script passes the points as tables instead.
    env.DoString(R"(
        ends = 0
        bezier:PlaySimpleBezier(0, 0, 0, 5, 5, 0, 10, 0, 0, 0.2, false, false, function() ends = ends + 1 end)
    )",
                 "bezier");
    // 0.2 s is 12 frames at 60 a second, so 20 steps carry the flight past its end.
    fx.Step(20);
    EXPECT_NEAR(go->transform().localPosition().x, 10, 0.6);
    env.DoString(R"(
        bezier:PlaySimpleBezier({x = 0, y = 0, z = 0}, {x = 0, y = 2, z = 0}, {x = 0, y = 4, z = 0}, 0.2, true, false,
                                function() ends = ends + 10 end)
    )",
                 "bezier2");
    fx.Step(20);
    EXPECT_NEAR(go->transform().position().y, 4, 0.3);
    // The callbacks add 1 and 10, so 11 shows that each form reported its end once.
    EXPECT_EQ(Num(env, "ends"), 11.0);
}

TEST_F(PresentationBindingsTest, ScriptsPlayTheOpeningVideoAndSetItsCallback) {
    env.DoString(R"(
        CGPlayer.OnPlayEndCallback = function() ended = true end
        played = CGPlayer.Play(12)
        running = CGPlayer.IsRunning
        CGPlayer.IsRunning = true
    )",
                 "cg");
    EXPECT_FALSE(Flag(env, "played"));
    // A refused call still stores its argument, which also proves that Play ran and played was not
    // merely left unset.
    EXPECT_EQ(CGPlayer::GameUid, 12);
    // The script read IsRunning before it wrote true, so the two values do not conflict.
    EXPECT_FALSE(Flag(env, "running"));
    EXPECT_TRUE(CGPlayer::IsRunning);
    ASSERT_TRUE(CGPlayer::OnPlayEndCallback);
    CGPlayer::OnPlayEndCallback();
    EXPECT_TRUE(Flag(env, "ended"));
    // TearDown resets only the callback, so the flag the script set is put back here.
    CGPlayer::IsRunning = false;
}

}  // namespace
