/*
 * Runs a Lua script against the bound trigger, animator relay and pool classes, then fires the
 * callbacks from C++ to see that they arrive. Engine objects are passed in as Lua globals, the
 * script attaches its functions and works the pools, and its results come back as globals read
 * from the Lua state.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/PoolManager.h"
#include "core/SmallComponents_lua.h"
#include "core/events/AnimatorEvent.h"
#include "core/events/GameEventTrigger.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"

using platform::engine::SceneObject;

namespace {

TEST(SmallComponentsLua, ScriptsSetCallbacksAndUseThePools) {
    kdvtest::EngineFixture fx;
    // The pool manager outlives a test, so it is reset here and again at the end, while the engine
    // fixture still exists.
    PoolManager::ResetForTests();
    platform::script::ScriptEnv env;
    env.BindClass<platform::engine::Object>("Object");
    env.BindClass<platform::engine::Component>("Component").Base<platform::engine::Object>();
    env.BindClass<SceneObject>("GameObject")
        .Base<platform::engine::Object>()
        .Property("activeSelf", &SceneObject::activeSelf);
    env.BindClass<platform::engine::Transform>("Transform").Base<platform::engine::Component>();
    KDV::Lua::BindGameEventTrigger(env);
    KDV::Lua::BindAnimatorEvent(env);
    KDV::Lua::BindPoolManager(env);

    SceneObject* obj = SceneObject::Create("model");
    auto* relay = obj->AddComponent<AnimatorEvent>();
    SceneObject* templ = SceneObject::Create("Coin");
    env.SetGlobal("transform", &obj->transform());
    env.SetGlobal("relay", relay);
    env.SetGlobal("coin", templ);
    // Results go into globals because the C++ side cannot look up the script's locals by name.
    env.DoString(R"(
        local trigger = GameEventTrigger.Add(transform)
        pressedAt = nil
        trigger.onMouseDown = function(p) pressedAt = p.x end
        longPress = GameEventTrigger.s_LongPressTriggerTime
        relay.handlerFunction = function(text) heard = text end
        local pools = PoolManager.Instance()
        local d = PrefabPool.New(coin)
        d.preloadAmount = 1
        pools:CreatePool("coins", d)
        has = pools:HasPool("coins", "Coin")
        local t = pools:Spawn("coins", "Coin")
        pools:Despawn("coins", t)
    )",
                 "components");
    // The script added this component through the transform, so finding it here shows that both
    // sides work on the same object.
    auto* trigger = obj->GetComponent<GameEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Set before the press, since the handler stores the x of the position it is given.
    fx.engine->input().mousePosition = {42, 7};
    trigger->OnMouseDown();
    relay->ReceiveMsgs("footstep");
    lua_State* L = env.state();
    lua_getglobal(L, "pressedAt");
    EXPECT_EQ(lua_tonumber(L, -1), 42);
    lua_getglobal(L, "longPress");
    EXPECT_NEAR(lua_tonumber(L, -1), 0.6, 1e-6);
    lua_getglobal(L, "heard");
    EXPECT_STREQ(lua_tostring(L, -1), "footstep");
    lua_getglobal(L, "has");
    EXPECT_TRUE(lua_toboolean(L, -1));
    // Each of the four lua_getglobal calls left one value on the stack.
    lua_pop(L, 4);
    PoolManager::ResetForTests();
}

}  // namespace
