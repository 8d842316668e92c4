/*
 * Calls the object helpers from Lua scripts and checks the results both in script globals and on
 * the C++ objects. SetUp registers the general bindings, then those for the helpers and the shake
 * component, and each test hands objects over as globals before running its script. Results come
 * back through Num, or straight from the Lua stack for booleans.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/timers/Timer.h"
#include "lua/LuaBindings.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectTransform.h"
#include "ui/effects/CameraShakeComponent.h"
#include "ui/objects/GameObjectExtention_lua.h"

using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

struct ScriptHelpers : ::testing::Test {
    kdvtest::EngineFixture fx;
    platform::script::ScriptEnv env;
    void SetUp() override {
        Timer::ResetForTests();
        KDV::Lua::RegisterBindings(env);
        KDV::UI::BindGameObjectExtention(env);
        KDV::UI::BindCameraShakeComponent(env);
    }
    // Runs before env is destroyed, so timers are reset while the Lua state still exists.
    void TearDown() override { Timer::ResetForTests(); }
    // Pops what it pushed, so the Lua stack stays balanced. A global that is missing or not a
    // number reads as 0, so an expected 0 would prove little.
    double Num(const char* name) {
        lua_getglobal(env.state(), name);
        const double v = lua_tonumber(env.state(), -1);
        lua_pop(env.state(), 1);
        return v;
    }
};

TEST_F(ScriptHelpers, ScriptsCallTheHelpersAsMethodsOfTheirObjects) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("hand");
    child->transform().SetParent(&root->transform());
    SceneObject* ui = SceneObject::Create("ui");
    platform::uikit::EnsureRectTransform(ui);
    env.SetGlobal("root", root);
    env.SetGlobal("ui", ui);
    // Vector arguments may be three numbers or a table with x, y and z. GetParent returns a
    // transform, and the helpers can be called on it as well, which is how the script switches
    // root off.
    env.DoString(R"(
        local hand = root:FindChildByName("hand")
        hand:SetLocalPosition(1, 2, 3)
        root:SetPosition({x = 10, y = 0, z = 0})
        local p = hand:GetPosition()
        px, py = p.x, p.y
        hand:SetForward(0, 0, 0)
        hand:SetForward({x = 1, y = 0, z = 0})
        ax, ay = root:GetAnchorPosition()
        ui:SetAnchorPosition(7, 8)
        ux, uy = ui:GetAnchorPosition()
        local t = root:GetParent()
        noParent = t == nil
        hand:GetParent():SetActiveEx(false)
        rootActive = root.activeSelf
        local shake = root:GetOrAddComponent("CameraShakeComponent")
        same = shake == root:GetOrAddComponent("CameraShakeComponent")
        shake.time = 0.3
        vibrato = shake.vibrato
        ok, err = pcall(function() root:GetOrAddComponent("NoSuchType") end)
    )",
                 "helpers");
    // The hand was placed at local x = 1 before root moved to x = 10, so its world x is 11: the
    // child follows its parent.
    EXPECT_EQ(Num("px"), 11);
    EXPECT_EQ(Num("py"), 2);
    // Root has no interface rectangle, and both values then come back as -1.
    EXPECT_EQ(Num("ax"), -1);
    EXPECT_EQ(Num("ay"), -1);
    EXPECT_EQ(Num("ux"), 7);
    EXPECT_EQ(Num("uy"), 8);
    EXPECT_EQ(Num("vibrato"), 10);
    // The zero vector passed first changed nothing, and the table form then turned the hand along
    // x.
    EXPECT_NEAR(child->transform().forward().x, 1, 1e-5);
    EXPECT_FALSE(root->activeSelf());
    lua_getglobal(env.state(), "same");
    EXPECT_TRUE(lua_toboolean(env.state(), -1));
    // Pushed on top of "same", which is still on the stack; the pop below removes both.
    lua_getglobal(env.state(), "ok");
    // An unknown component name raises a Lua error, which pcall catches; it does not return nil.
    EXPECT_FALSE(lua_toboolean(env.state(), -1));
    lua_pop(env.state(), 2);
    // A write to the script's component object reaches the C++ component.
    EXPECT_FLOAT_EQ(root->GetComponent<CameraShakeComponent>()->time, 0.3f);
}

TEST_F(ScriptHelpers, ScriptCallbacksRunWhenTheTweenAndTheClipAreDone) {
    SceneObject* obj = SceneObject::Create("door");
    obj->AddComponent<platform::engine::Animation>()->AddClip({"open", 0.5f});
    env.SetGlobal("door", obj);
    // In the last call a nil name means the default clip, here "open", and a nil callback is
    // allowed. It restarts the clip without cancelling the earlier callback.
    env.DoString(R"(
        moved, opened = 0, 0
        tween = door:DOLocalMove(0, 5, 0, 0.2, function() moved = moved + 1 end, 0)
        door:PlayAnimationForward("open", function() opened = opened + 1 end)
        door:PlayAnimationForward(nil, nil)
    )",
                 "callbacks");
    // One second covers both the 0.2 s move and the 0.5 s clip.
    fx.Step(10, 0.1);
    EXPECT_EQ(Num("moved"), 1);
    EXPECT_EQ(Num("opened"), 1);
    EXPECT_NEAR(obj->transform().localPosition().y, 5, 1e-4);
    // The script still holds the tween in a global, so it can be asked for its state after it has
    // finished.
    env.DoString("done = tween:IsComplete() and 1 or 0", "tween");
    EXPECT_EQ(Num("done"), 1);
}

}  // namespace
