// The battle camera rig on a real engine: its cameras, the screen's shape, the tween glide,
// the scripts' replacement of its methods and its template entry.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "arena/camera/ArenaSLGCamera.h"
#include "arena/camera/ArenaSLGCameraComponentTypes.h"
#include "arena/camera/ArenaSLGCamera_lua.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/HotPatch.h"
#include "platform/script/ScriptEnv.h"

using ArenaSLG::ArenaSLGCamera;
using platform::engine::Camera;
using platform::engine::SceneObject;

namespace {

// The skill camera hangs below the main camera, not directly below the node, so tests on this rig
// also cover cameras deeper than one level. The engine fixture is declared first because members
// are initialised in order and the node needs a running engine.
struct CameraRig : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* node = SceneObject::Create("CameraNode");
    Camera* main = nullptr;
    Camera* skill = nullptr;
    ArenaSLGCamera* rig = nullptr;

    CameraRig() {
        auto* mainObj = SceneObject::Create("Main Camera");
        mainObj->transform().SetParent(&node->transform(), false);
        main = mainObj->AddComponent<Camera>();
        auto* skillObj = SceneObject::Create("SkillCamera");
        skillObj->transform().SetParent(&mainObj->transform(), false);
        skill = skillObj->AddComponent<Camera>();
        rig = node->AddComponent<ArenaSLGCamera>();
    }
    // Script replacements are held outside the rig, so they are cleared here or they would still
    // apply to the rigs of later tests.
    ~CameraRig() override { platform::script::HotPatch::ClearAll(); }

    void Screen(int width, int height) { fx.engine->screen().SetSize(width, height); }
};

TEST_F(CameraRig, TargetFieldOfViewFollowsTheScreenShapeWithinItsBounds) {
    struct Case {
        int width, height;
        float fov;
    };
    // The field of view follows height / width, held between 16:9 and 20:9 and mapped linearly
    // onto 23 to 27. For 1080 x 2160 the ratio is 2, half-way between 1.778 and 2.222, which gives
    // 25.
    const Case cases[] = {
        {1080, 1920, 23},  // 16 : 9
        {1080, 2400, 27},  // 20 : 9
        {1080, 2160, 25},  // 18 : 9, half-way
        {1920, 1080, 23},  // landscape
        {1080, 3000, 27},  // taller than 20 : 9
        {0, 0, 23},        // no screen yet: no division by zero
    };
    for (const Case& c : cases) {
        Screen(c.width, c.height);
        EXPECT_NEAR(rig->CalcTargetFov(), c.fov, 1e-4f) << c.width << "x" << c.height;
    }
    // The bounds are read at each call, so changing the fields takes effect at once: half-way
    // between 40 and 50 is 45.
    rig->FovTargetValueMin = 40;
    rig->FovTargetValueMax = 50;
    Screen(1080, 2160);
    EXPECT_NEAR(rig->CalcTargetFov(), 45, 1e-4f);
}

TEST_F(CameraRig, InitSetsEveryActiveCameraOfTheRigAndNoOther) {
    EXPECT_FLOAT_EQ(rig->FovInitValue, 29);
    // The two cameras that must keep their 60 fail for different reasons: one is below the rig but
    // inactive, the other is active but not below the rig.
    auto* hiddenObj = SceneObject::Create("Hidden");
    hiddenObj->transform().SetParent(&node->transform(), false);
    Camera* hidden = hiddenObj->AddComponent<Camera>();
    hiddenObj->SetActive(false);
    Camera* outside = SceneObject::Create("Other")->AddComponent<Camera>();

    rig->Init();
    EXPECT_FLOAT_EQ(main->fieldOfView(), 29);
    EXPECT_FLOAT_EQ(skill->fieldOfView(), 29);
    EXPECT_FLOAT_EQ(hidden->fieldOfView(), 60);
    EXPECT_FLOAT_EQ(outside->fieldOfView(), 60);
}

TEST_F(CameraRig, TargetGlideIsLinearOverItsDurationAndSurvivesALostCamera) {
    Screen(1080, 2400);
    rig->FovDuration = 2;
    rig->Init();
    rig->SetTargetFov();
    fx.Step();  // tweens start the frame after they are made
    // 60 steps of 1/60 s are half of the 2 s glide. One frame changes the value by 2 / 120, about
    // 0.017, so the tolerance of 0.05 allows about three frames of offset.
    fx.Step(60, 1.0 / 60.0);
    EXPECT_NEAR(main->fieldOfView(), 28, 0.05f);  // half of 29 -> 27
    EXPECT_NEAR(skill->fieldOfView(), 28, 0.05f);
    // The camera is destroyed in mid-glide. The 70 further steps pass the end of the 2 s, so the
    // main camera must still arrive at 27 and the lost one must not raise an exception.
    SceneObject::Destroy(skill->sceneObject());
    fx.Step(70, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 27);
    EXPECT_FALSE(fx.log.Contains("Exception"));
}

TEST_F(CameraRig, TheGlideRunsOnScaledTime) {
    Screen(1080, 1920);
    rig->FovDuration = 1;
    rig->Init();
    rig->SetTargetFov();
    // With the scale at 0, 120 frames would be twice the duration in real time, yet the value has
    // to stay at 29. Once the scale is back at 1, the same glide runs to its end.
    fx.engine->time().timeScale = 0;
    fx.Step(120, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 29);
    fx.engine->time().timeScale = 1;
    fx.Step(70, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 23);
}

TEST_F(CameraRig, ShakeComponentIsTakenFromTheRigOnlyWhenNoneIsSet) {
    auto* withShake = SceneObject::Create("CameraNode");
    // The shake component has to be on the object before the rig is added, since the rig looks for
    // it while it is being set up.
    auto* own = withShake->AddComponent<CameraShakeComponent>();
    auto* filled = withShake->AddComponent<ArenaSLGCamera>();
    EXPECT_EQ(filled->ShakeComp.Get(), own);
    EXPECT_EQ(rig->ShakeComp.Get(), nullptr);  // the bare rig has none to take

    auto* other = SceneObject::Create("Shaker")->AddComponent<CameraShakeComponent>();
    auto* lateObj = SceneObject::Create("Late");
    // An inactive object puts off the rig's set-up, which leaves time to assign ShakeComp.
    // Activating it then runs the set-up, which must keep the assigned component although the
    // object has one of its own.
    lateObj->SetActive(false);
    lateObj->AddComponent<CameraShakeComponent>();
    auto* preset = lateObj->AddComponent<ArenaSLGCamera>();
    preset->ShakeComp = other;
    lateObj->SetActive(true);
    EXPECT_EQ(preset->ShakeComp.Get(), other);
}

TEST_F(CameraRig, ScriptsReadTheRigAndMayReplaceItsMethods) {
    platform::script::ScriptEnv env;
    ArenaSLG::BindArenaSLGCamera(env);
    env.SetGlobal("rig", rig);
    Screen(1080, 2160);
    env.DoString("fov = rig:CalcTargetFov() init = rig.FovInitValue rig.FovDuration = 0.5");
    EXPECT_NEAR(platform::script::Call<float>(env.LoadString("return fov")), 25, 1e-4f);
    EXPECT_FLOAT_EQ(rig->FovDuration, 0.5f);

    env.DoString(
        "HotPatch.Set('ArenaSLGCamera', 'CalcTargetFov', function(self) return 40 end)"
        "HotPatch.Set('ArenaSLGCamera', 'SetInitFov', function(self) inits = (inits or 0) + 1 end)");
    // Init reaches SetInitFov through the replacement table, so the script body runs and the
    // camera keeps its 60 instead of getting 29.
    rig->Init();
    EXPECT_FLOAT_EQ(main->fieldOfView(), 60);  // the replaced body ran instead
    EXPECT_EQ(platform::script::Call<int>(env.LoadString("return inits")), 1);
    rig->SetTargetFov();
    // 40 steps are about 0.67 s, longer than the 0.5 s the script wrote to FovDuration. The result
    // of 40 lies above the upper bound of 27, so SetTargetFov takes what CalcTargetFov returns
    // without limiting it again.
    fx.Step(40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 40);
}

TEST_F(CameraRig, TemplateEntryReadsTheSceneValues) {
    // The template names its component by type, so the type has to be registered before the
    // template is used.
    ArenaSLG::ArenaSLGCameraComponentTypes::Register();
    auto tmpl = platform::engine::Template::Parse(R"({"name": "CameraNode", "components": [
        {"type": "ArenaSLGCamera", "fields": {"FovDuration": 1.5, "FovInitValue": 30,
         "FovTargetValueMin": 20, "FovTargetValueMax": 26}}]})",
                                                  "rig");
    SceneObject* made = tmpl->Instantiate();
    auto* c = made->GetComponent<ArenaSLGCamera>();
    ASSERT_NE(c, nullptr);
    // The field of view values differ from the rig's initial 29, 23 and 27, so an entry that
    // ignored its fields would fail here.
    EXPECT_FLOAT_EQ(c->FovDuration, 1.5f);
    EXPECT_FLOAT_EQ(c->FovInitValue, 30);
    EXPECT_FLOAT_EQ(c->FovTargetValueMin, 20);
    EXPECT_FLOAT_EQ(c->FovTargetValueMax, 26);
}

}  // namespace
