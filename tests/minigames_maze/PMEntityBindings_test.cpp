/*
 * Drives maze entities from Lua chunks and checks the outcome from both sides: C++ reads the scene
 * objects, and script values come back as text through a Lua global. The fixture binds the general
 * classes, then the entity classes, and hands one entity to the scripts as a global. A test runs a
 * chunk, steps the engine in frames of 0.1 s and compares. The behaviour pool and the pause flag
 * are shared by the whole process, so both are reset before and after a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "lua/LuaBindings.h"
#include "minigames/maze/MazeComponentTypes.h"
#include "minigames/maze/PMBehaviorCache.h"
#include "minigames/maze/PMEntity.h"
#include "minigames/maze/PMEntity_lua.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"

namespace {

using platform::engine::SceneObject;

// Takes a Lua expression, not a statement, because it is pasted inside tostring(...). That
// conversion also turns nil and booleans into text, for which lua_tostring alone would return null
// and break the std::string.
std::string Text(platform::script::ScriptEnv& env, const char* chunk) {
    env.DoString(std::string("result = tostring(") + chunk + ")", "read");
    lua_getglobal(env.state(), "result");
    std::string v = lua_tostring(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}

struct PMBindingsTest : ::testing::Test {
    // Declared first so that it is constructed before the members below, which create scene
    // objects, and destroyed after them.
    kdvtest::EngineFixture fx;
    platform::script::ScriptEnv env;
    SceneObject* go = SceneObject::Create("piece");
    PM::Entity* entity = go->AddComponent<PM::Entity>();

    void SetUp() override {
        KDV::Lua::RegisterBindings(env);
        PM::BindPMEntity(env);
        PM::BehaviorCache::Instance().Clear();
        PM::Entity::Pause = false;
        env.SetGlobal("entity", entity);
    }
    void TearDown() override {
        PM::Entity::Pause = false;
        PM::BehaviorCache::Instance().Clear();
    }
    void Step(int frames) { fx.Step(frames, 0.1); }
};

TEST_F(PMBindingsTest, ScriptsMoveAndTurnInBothFormsAndHearEachEndOnce) {
    env.DoString(R"(
        heard = ""
        local S = PM.BehaviorFinishState
        local function note(tag) return function(state) heard = heard .. tag .. state .. ";" end end
        entity:AddMoveBehavior(1, 7, 0, 5, note("m"), false, false)
        entity:AddTurnBehavior({x = 1, y = 0, z = 0}, 900, note("t"))
        assert(entity:GetBehavior(PM.BehaviorType.Move).Type == PM.BehaviorType.Move)
        assert(entity:GetBehavior(PM.BehaviorType.Turn).IsValid)
        assert(S.Cancel == 0 and S.Success == 1 and S.Clear == 2)
    )",
                 "maze");
    // At 900 degrees per second the quarter turn fits into the first frame. The move covers 1 unit
    // at 0.5 a frame and ends in the second, so "t1" is heard before "m1". The height 7 passed to
    // the move is ignored.
    Step(3);
    EXPECT_EQ(Text(env, "heard"), "t1;m1;");
    EXPECT_NEAR(go->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(go->transform().position().y, 0, 1e-4);
    EXPECT_NEAR(go->transform().forward().x, 1, 1e-4);
    // Adding the second move cancels the first, which hears 0. Clearing then gives the second one
    // 2, and the final remove finds nothing running, so it adds no report.
    env.DoString(R"(
        entity:AddMoveBehavior({x = 5, y = 0, z = 0}, 1, function(s) heard = heard .. "a" .. s .. ";" end, false, false)
        entity:AddMoveBehavior(1, 0, 9, 1, function(s) heard = heard .. "b" .. s .. ";" end, false, false)
        entity:SetMoveSpeed(100)
        entity:ClearAllBehavior()
        entity:RemoveBehavior(PM.BehaviorType.Move)
    )",
                 "maze2");
    EXPECT_EQ(Text(env, "heard"), "t1;m1;a0;b2;");
    EXPECT_EQ(Text(env, "entity:GetBehavior(0)"), "nil");
}

TEST_F(PMBindingsTest, ScriptsPauseEveryEntityAndTickOneByHand) {
    env.DoString(R"(
        entity:AddMoveBehavior(10, 0, 0, 1, nil, false, false)
        PM.Entity.Pause = true
    )",
                 "pause");
    Step(5);
    EXPECT_EQ(go->transform().position().x, 0);
    EXPECT_EQ(Text(env, "PM.Entity.Pause"), "true");
    // A tick by hand ignores the pause and uses the last frame's time: 1 unit per second for 0.1 s
    // gives 0.1.
    env.DoString("entity:Tick()", "tick");
    EXPECT_NEAR(go->transform().position().x, 0.1, 1e-5);
    env.DoString("PM.Entity.Pause = false", "resume");
    EXPECT_FALSE(PM::Entity::Pause);
}

TEST_F(PMBindingsTest, ScriptsUseThePoolAndGetAClearErrorForAnUnknownKind) {
    env.DoString(R"(
        cache = PM.BehaviorCache.Instance()
        entity:AddMoveBehavior(0.01, 0, 0, 1, nil, false, false)
        held = entity:GetBehavior(0)
    )",
                 "pool");
    // One frame covers 0.1, more than the 0.01 to go, so the move finishes and goes back to the
    // pool while the script still holds it.
    Step(1);
    env.DoString(R"(
        assert(held.Entity == nil and held.IsValid)
        local again = cache:GetBehavior(0)
        assert(again == held, "the finished move is handed out again")
        assert(cache:GetBehavior(0) == nil and cache:GetBehavior(1) == nil)
        entity:AddBehavior(again)
        assert(entity:GetBehavior(0) == again and again.Entity == entity)
        entity:ClearAllBehavior()
        cache:CacheBehavior(cache:GetBehavior(0))
        cache:Clear()
        assert(cache:GetBehavior(0) == nil)
    )",
                 "pool2");
    try {
        // Kinds 0 and 1 have pools, so 2 is the first number past them. The C++ exception has to
        // reach the caller as a script error with its message intact.
        env.DoString("cache:GetBehavior(2)", "bad");
        FAIL() << "an unknown kind must fail";
    } catch (const platform::script::LuaError& e) {
        EXPECT_NE(std::string(e.what()).find("outside the pools"), std::string::npos) << e.what();
    }
}

TEST_F(PMBindingsTest, TemplatesMakeEntitiesThatMoveAtOnce) {
    // The component types must be registered before the template is used, since it names its
    // component by the text "PM.Entity".
    MazeComponentTypes::Register();
    auto tpl = platform::engine::Template::Parse(R"({
        "name": "maze-piece", "components": [{"type": "PM.Entity"}]})");
    SceneObject* made = tpl->Instantiate();
    ASSERT_NE(made, nullptr);
    auto* piece = made->GetComponent<PM::Entity>();
    ASSERT_NE(piece, nullptr);
    piece->AddMoveBehavior(0, 0, 0.5f, 10, nullptr, false, false);
    Step(1);
    EXPECT_NEAR(made->transform().position().z, 0.5, 1e-5);
}

}  // namespace
