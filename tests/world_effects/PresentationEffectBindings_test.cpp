/*
 * Drives the effect components from Lua scripts and checks the outcome from C++. Each test passes
 * engine objects to the script as globals, runs a chunk, steps the engine so that timed effects
 * advance, and then reads components, materials or Lua globals. The bindings are registered before
 * each test, since the scripts depend on them for lookup by name, field access and method calls.
 * Wrong arguments and destroyed components must surface as exceptions from the script call.
 */
#include <gtest/gtest.h>

#include "EffectTestModels.h"
#include "TestSupport.h"
#include "lua/LuaBindings.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/script/ScriptEnv.h"
#include "ui/objects/GameObjectExtention_lua.h"
#include "world/effects/ChangeMaterial_DeadComponent.h"
#include "world/effects/ChangeModelFresnelColorComponent.h"
#include "world/effects/PresentationEffectBindings_lua.h"
#include "world/effects/SpriteMaterialSwitch.h"
#include "world/effects/SpriteRendererFilled.h"

namespace {

using platform::engine::Material;
using platform::engine::SceneObject;

struct PresentationEffectBindingsTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    // Declared after the engine fixture, so it is destroyed first and the Lua state closes while
    // the engine still exists.
    platform::script::ScriptEnv env;

    void SetUp() override {
        KDV::Lua::RegisterBindings(env);
        KDV::UI::BindGameObjectExtention(env);
        BindPresentationEffects(env);
    }
    // Copies the string before the pop, because Lua may free it once it has left the stack. A
    // global that is nil reads as an empty string.
    std::string Text(const char* name) {
        lua_getglobal(env.state(), name);
        const char* v = lua_tostring(env.state(), -1);
        std::string out = v ? v : "";
        lua_pop(env.state(), 1);
        return out;
    }
    // A global that is missing or not a number reads as 0.
    double Number(const char* name) {
        lua_getglobal(env.state(), name);
        const double v = lua_tonumber(env.state(), -1);
        lua_pop(env.state(), 1);
        return v;
    }
};

TEST_F(PresentationEffectBindingsTest, ScriptsPlayTheDeathLookAndReadItsState) {
    auto model = effecttest::MakeModel(2, 1);
    auto* dead = model.root->AddComponent<ChangeMaterial_DeadComponent>();
    env.SetGlobal("dead", dead);
    env.SetGlobal("model", model.root);
    dead->SetMaterial(std::make_shared<Material>("Char/Dead", "dead"));
    // The material is taken away first to show that ChangeMaterial without one leaves the state
    // off. It is then put back and the look is played on the given model. IsChangeMaterial is read
    // as a field in Lua, although C++ calls it as a function.
    env.DoString(R"(
        local m = dead.mMaterial
        dead.mMaterial = nil
        dead:ChangeMaterial()
        before = dead.IsChangeMaterial
        dead:SetMaterial(m)
        dead:RefreshTargetMeshRenderers(model)
        dead:PlayDead(true, 0, 1, 1)
        during = dead.IsChangeMaterial
        materialName = dead.mMaterial.name
    )",
                 "dead");
    EXPECT_EQ(Text("materialName"), "dead");
    lua_getglobal(env.state(), "before");
    EXPECT_FALSE(lua_toboolean(env.state(), -1));
    lua_getglobal(env.state(), "during");
    EXPECT_TRUE(lua_toboolean(env.state(), -1));
    // Removes both values pushed above; each was read from the top of the stack right after its
    // push.
    lua_pop(env.state(), 2);
    fx.Step(2, 0.25);
    // Two steps of 0.25 are half of the one second from 0 to 1, so the value stands at 0.5.
    EXPECT_FLOAT_EQ(model.meshes[1]->sharedMaterials()[0]->GetFloat("_StatueDegree"), 0.5f);
    env.DoString("dead:SetProgress(0.9) dead:ResetMaterial() dead:ChangeMaterialComplete()", "dead2");
    // The progress set by the script stays in curValue even though the material has been reset and
    // the change completed.
    EXPECT_FLOAT_EQ(dead->curValue, 0.9f);
    EXPECT_FALSE(dead->IsChangeMaterial());
}

TEST_F(PresentationEffectBindingsTest, ScriptsFindTheComponentsByNameAndDriveFresnelSwitchAndFill) {
    auto model = effecttest::MakeModel(1, 1);
    env.SetGlobal("model", model.root);
    SceneObject* building = SceneObject::Create("building");
    auto* sprite = building->AddComponent<platform::engine::SpriteRenderer>();
    auto* collider = building->AddComponent<platform::engine::BoxCollider>();
    env.SetGlobal("building", building);
    env.SetGlobal("collider", collider);
    auto grey = std::make_shared<Material>("Sprites/Grey", "grey");
    auto* sw = building->AddComponent<SpriteMaterialSwitch>();
    sw->switchMaterial = grey;
    // The second SetFill replaces the first while it is still running and passes no callback. The
    // counter shows whether the first callback gets lost or runs twice.
    env.DoString(R"(
        local fresnel = model:GetOrAddComponent("ChangeModelFresnelColorComponent")
        fresnel:ChangeModelFresnelColor(1, 0, 0, 1, 4, 2, 1, 2, 3)
        local switch = building:GetOrAddComponent("SpriteMaterialSwitch")
        switch.boxCollider = collider
        switch.isEnableClick = false
        switchName = switch.switchMaterial.name
        switch.normalMaterial = switch.switchMaterial
        switch:SwitchMaterial()
        local fill = building:GetOrAddComponent("SpriteRendererFilled")
        fills = 0
        fill:SetFill(0, 0.5, function() fills = fills + 1 end)
        fill:SetFill(0, 0.25)
    )",
                 "effects");
    // The same material object comes back after its trip through Lua, not a copy of it.
    EXPECT_EQ(sw->normalMaterial, grey);
    EXPECT_EQ(Text("switchName"), "grey");
    // The fill works on the renderer's own instance of the switched material.
    EXPECT_EQ(sprite->sharedMaterial()->name, "grey (Instance)");
    EXPECT_FALSE(collider->enabled());
    // Four steps of 0.25 make one second, after which the intensity has reached the 4 passed by
    // the script.
    fx.Step(4, 0.25);
    EXPECT_EQ(Number("fills"), 1.0);
    EXPECT_NEAR(model.meshes[0]->sharedMaterials()[0]->GetFloat("_FresnelColInt"), 4, 1e-5);
    // GetOrAddComponent has to return the component made by the first script, as that one holds
    // the running effect to be reset.
    env.DoString(R"(model:GetOrAddComponent("ChangeModelFresnelColorComponent"):ResetMaterial())", "reset");
    EXPECT_FLOAT_EQ(model.meshes[0]->sharedMaterials()[0]->GetFloat("_FresnelColInt"), 0);
    EXPECT_EQ(model.root->GetComponent<ChangeModelFresnelColorComponent>()->mState, FresnelColorChangeState::None);
}

TEST_F(PresentationEffectBindingsTest, ABadArgumentOrADestroyedComponentIsALuaErrorNotACrash) {
    auto* fill = SceneObject::Create("bar")->AddComponent<SpriteRendererFilled>();
    env.SetGlobal("fill", fill);
    // The third argument must be a function, so a number in its place is rejected.
    EXPECT_THROW(env.DoString("fill:SetFill(0, 1, 42)", "bad"), std::exception);
    SceneObject::DestroyImmediate(fill->sceneObject());
    // The Lua global still refers to the component destroyed above. The binding has to notice this
    // and raise an error before it touches the object.
    EXPECT_THROW(env.DoString("fill:SetFill(0, 1)", "gone"), std::exception);
}

}  // namespace
