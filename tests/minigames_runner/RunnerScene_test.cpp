/*
 * Exercises the runner's scene parts one by one: the scrolling scene, the follow camera, obstacle
 * motion and blinking, trigger marks, the rim glow and the ray cast from a screen point. Each
 * fixture creates only the objects its part needs; a test then sets fields, calls the start and
 * stop methods and advances time before it reads transforms, colliders or material blocks.
 * Frames(n) advances n frames of 0.1 s, and the expected distances and angles are worked out from
 * that.
 */
#include <cmath>
#include <limits>

#include "RunnerFixture.h"
#include "minigames/runner/CRCameraController.h"
#include "minigames/runner/CRGlowEffect.h"
#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/CRObjectTriggerEvent.h"
#include "minigames/runner/CRSceneController.h"
#include "minigames/runner/CRUtils.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"

using namespace runnertest;

namespace {

struct March : RunnerFixture {
    CR::SceneController* scene = nullptr;
    void SetUp() override { scene = SceneObject::Create("Scene")->AddComponent<CR::SceneController>(); }
    float Z() const { return scene->transform().position().z; }
};

TEST_F(March, ScrollsBackwardAtTheAbsoluteSpeedAndOnlyTheSpeedChanges) {
    scene->ModifyMarch(3);  // not marching: nothing
    EXPECT_FALSE(scene->mMarching);
    EXPECT_EQ(scene->mMarchVelocity, Vector3(0));
    scene->StartMarch(-5);
    EXPECT_EQ(scene->mMarchVelocity, Vector3(0, 0, -5));
    Frames(10);
    // 10 frames of 0.1 s at 5 units a second make 5 units, backward whatever the sign of the speed
    // passed in.
    EXPECT_FLOAT_EQ(Z(), -5);
    scene->StartMarch(8);  // already marching: the speed changes, the direction stays
    EXPECT_EQ(scene->mMarchVelocity, Vector3(0, 0, -8));
    scene->ModifyMarch(-2);
    EXPECT_EQ(scene->mMarchVelocity, Vector3(0, 0, -2));
    Frames(5);
    // Starts from -5 and adds 5 frames of 0.2 units. The speed of 8 leaves no trace, because it
    // was replaced before a frame ran.
    EXPECT_FLOAT_EQ(Z(), -6);
    scene->StopMarch();
    EXPECT_FALSE(scene->mMarching);
    EXPECT_EQ(scene->mMarchVelocity, Vector3(0));
    Frames(3);
    EXPECT_FLOAT_EQ(Z(), -6);
    EXPECT_EQ(scene->transform().position().x, 0);
}

TEST_F(March, EachFrameLeavesZWithAtMostTwoDecimals) {
    scene->transform().SetPosition({1.2345f, 2, 0});
    scene->StartMarch(3.3333f);
    for (int i = 0; i < 20; ++i) {
        Step(1, 1.0 / 60.0);
        // Scaled in double, so that the multiplication adds no float error of its own to the value
        // under test.
        const double cents = static_cast<double>(Z()) * 100.0;
        EXPECT_NEAR(cents, std::round(cents), 1e-3) << i;
    }
    // Rounding happens on the stored position each frame, so the error builds up: 20 frames give
    // 1.2 units where the exact speed would give 1.11. The x check below shows that only z is
    // rounded.
    EXPECT_NEAR(Z(), -1.2f, 1e-4f);  // 0.0556 a frame, rounded: 0.06 a frame
    EXPECT_FLOAT_EQ(scene->transform().position().x, 1.2345f);
}

struct Follow : RunnerFixture {
    CR::CameraController* camera = nullptr;
    SceneObject* target = nullptr;
    void SetUp() override {
        auto* obj = SceneObject::Create("Camera");
        obj->transform().SetPosition({3, 20, -15});
        camera = obj->AddComponent<CR::CameraController>();
        target = SceneObject::Create("Crowd");
    }
    Vector3 CameraPos() const { return camera->transform().position(); }
};

TEST_F(Follow, FollowsTheTargetAlongZKeepingTheOffsetUpToTheLock) {
    // The largest float as the default lock means that no target position is held back until
    // SetLock is called.
    EXPECT_EQ(camera->mLockZ, std::numeric_limits<float>::max());
    camera->SetTarget(&target->transform());
    // The offset is the camera's z minus the target's z when the target is set: -15 - 0.
    EXPECT_FLOAT_EQ(camera->mOffset, -15);
    target->transform().SetPosition({5, 0, 4});
    Frames(1);
    EXPECT_FLOAT_EQ(CameraPos().z, -15);  // following is off
    camera->StartFollow();
    Frames(1);
    // Target z 4 plus the offset -15 gives -11. The target's x of 5 is ignored, and the camera
    // keeps its own x and y.
    EXPECT_EQ(CameraPos(), Vector3(3, 20, -11));
    camera->SetLock(10);
    target->transform().SetPosition({0, 0, 12});
    Frames(1);
    // The lock limits the target's z before the offset is added: 12 is held at 10, and 10 - 15
    // gives -5. Without the lock the same target gives -3.
    EXPECT_FLOAT_EQ(CameraPos().z, -5);
    camera->ClearLock();
    Frames(1);
    EXPECT_FLOAT_EQ(CameraPos().z, -3);
    camera->StopFollow();
    target->transform().SetPosition({0, 0, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(CameraPos().z, -3);
}

TEST_F(Follow, SettingNoTargetClearsTheCurrentOneAndADestroyedTargetStopsTheFollow) {
    camera->SetTarget(&target->transform());
    camera->StartFollow();
    camera->SetTarget(nullptr);
    EXPECT_FALSE(camera->mTarget);
    EXPECT_EQ(camera->mOffset, 0);
    target->transform().SetPosition({0, 0, 40});
    Frames(1);
    EXPECT_FLOAT_EQ(CameraPos().z, -15);
    camera->SetTarget(&target->transform());
    // The offset is taken afresh from the current positions, -15 - 40, so setting a target again
    // causes no jump.
    EXPECT_FLOAT_EQ(camera->mOffset, -55);
    SceneObject::Destroy(target);
    Frames(2);
    // The camera must cope with a target that is destroyed while still set: it stays where it was.
    EXPECT_FLOAT_EQ(CameraPos().z, -15);
}

// An obstacle with one collider on itself and one on a child, plus a separate object to show and
// hide. Both colliders are in place before the motion component is added, so it can find them at
// any point of its setup.
struct Obstacle : RunnerFixture {
    CR::CRObjectMotion* motion = nullptr;
    platform::engine::BoxCollider* own = nullptr;
    platform::engine::BoxCollider* childCollider = nullptr;
    SceneObject* shown = nullptr;
    void SetUp() override {
        auto* obj = SceneObject::Create("Saw");
        own = obj->AddComponent<platform::engine::BoxCollider>();
        auto* child = SceneObject::Create("Blade");
        child->transform().SetParent(&obj->transform(), false);
        childCollider = child->AddComponent<platform::engine::BoxCollider>();
        shown = SceneObject::Create("Light");
        motion = obj->AddComponent<CR::CRObjectMotion>();
    }
    Transform& T() const { return motion->transform(); }
    // On and Off are not opposites: if only one of the two colliders is switched, both return
    // false. That is why the blink test checks both.
    bool On() const { return own->enabled() && childCollider->enabled(); }
    bool Off() const { return !own->enabled() && !childCollider->enabled(); }
};

TEST_F(Obstacle, BlinkingStartsOffForTheIntervalThenOnForTheActiveTime) {
    motion->activeTime = 1;
    motion->activeInterval = 2;
    motion->activeObject = shown;
    motion->Init();
    // No frame has run yet, so Init itself must apply the off state.
    EXPECT_TRUE(Off());
    EXPECT_FALSE(shown->activeSelf());
    // Frames of 0.1 s: the checks sit mid-phase, away from the switch frames.
    struct Phase {
        int frames;
        bool on;
    };
    // Off [0, 2), on [2, 3), off [3, 5), on [5, 6), off [6, 8): checked at 1, 2.5, 3.5, 4.5, 5.5, 6.5 s.
    for (const Phase p :
         {Phase{10, false}, Phase{15, true}, Phase{10, false}, Phase{10, false}, Phase{10, true}, Phase{10, false}}) {
        Frames(p.frames);
        EXPECT_EQ(On(), p.on) << p.frames;
        EXPECT_EQ(Off(), !p.on);
        EXPECT_EQ(shown->activeSelf(), p.on);
    }
    motion->Release();
    // The state that Release leaves is recorded, not prescribed; the rule is that it is the same 4
    // s later.
    const bool stateAtRelease = On();
    Frames(40);
    EXPECT_EQ(On(), stateAtRelease);
}

TEST_F(Obstacle, WithoutBothBlinkTimesTheCollidersStayOn) {
    // Blinking needs both times above zero. The rows cover a zero active time, a zero interval and
    // a negative active time.
    for (auto [time, interval] : {std::pair{0.0f, 2.0f}, std::pair{1.0f, 0.0f}, std::pair{-1.0f, 1.0f}}) {
        motion->activeTime = time;
        motion->activeInterval = interval;
        motion->activeObject = shown;
        // Switched off first, so that finding the colliders on afterwards proves Init turned them
        // on.
        motion->SetColliderActive(false);
        motion->Init();
        EXPECT_TRUE(On());
        EXPECT_TRUE(shown->activeSelf());
        Frames(35);
        EXPECT_TRUE(On()) << time << " " << interval;
        EXPECT_FALSE(motion->activeTimer);
    }
}

TEST_F(Obstacle, MovesScalesAndSpinsInLoopsFromTheInitialPose) {
    motion->initialPos = {1, 0, 2};
    motion->initialScale = {1, 1, 1};
    motion->positionSpeed = {2, 0, 0};
    motion->scaleSpeed = {0, 0.5f, 0};
    motion->canScaleShuttle = true;
    motion->scaleTurnBackTime = 2;
    motion->angularSpeed = 90;
    motion->Init();
    EXPECT_EQ(T().localPosition(), Vector3(1, 0, 2));
    Frames(5);
    // After 0.5 s: x is 1 + 2 * 0.5, the y scale is 1 + 0.5 * 0.5, and the turn is 90 * 0.5
    // degrees.
    EXPECT_NEAR(T().localPosition().x, 2, 1e-3f);   // onward: 2 units a second
    EXPECT_NEAR(T().localScale().y, 1.25f, 1e-3f);  // 0.5 a second up to 2 s
    EXPECT_NEAR(T().localEulerAngles().y, 45, 0.1f);
    Frames(20);
    EXPECT_NEAR(T().localPosition().x, 6, 1e-3f);   // the move keeps going
    // After 2.5 s in all: the scale peaked at 2 when it turned at 2 s, then lost 0.5 * 0.5. The
    // position has no shuttle flag and reaches 1 + 2 * 2.5.
    EXPECT_NEAR(T().localScale().y, 1.75f, 1e-3f);  // on its way back after 2 s
    // Euler angles may come back as -135 instead of 225, so the angle is brought into 0 to 360
    // before comparing.
    EXPECT_NEAR(std::fmod(T().localEulerAngles().y + 360.0f, 360.0f), 225, 0.1f);
}

TEST_F(Obstacle, AShuttleGoesBackAndForthAndWithoutATurnTimeMovesOnward) {
    motion->positionSpeed = {0, 0, 1};
    motion->canPositionShuttle = true;
    motion->posTurnBackTime = 1;
    motion->Init();
    Frames(5);
    // The path rises to 1 in the first second and returns to 0 in the next, so 0.5, 1.5 and 2.5 s
    // all find it at 0.5, on the way up, down and up.
    EXPECT_NEAR(T().localPosition().z, 0.5f, 1e-3f);
    Frames(10);
    EXPECT_NEAR(T().localPosition().z, 0.5f, 1e-3f);  // back down
    Frames(10);
    EXPECT_NEAR(T().localPosition().z, 0.5f, 1e-3f);  // up again

    // With a turn time of 0 the shuttle flag has no effect: 2.5 s at 1 unit a second ends at 2.5.
    motion->posTurnBackTime = 0;
    motion->Init();
    Frames(25);
    EXPECT_NEAR(T().localPosition().z, 2.5f, 1e-3f);
}

TEST_F(Obstacle, InitAgainRestartsFromTheInitialPoseAndPrepareStartsOnlyWithAutoStart) {
    motion->initialPos = {0, 1, 0};
    motion->initialEuler = {0, 30, 0};
    motion->positionSpeed = {1, 0, 0};
    motion->Init();
    Frames(7);
    motion->Init();
    EXPECT_EQ(T().localPosition(), Vector3(0, 1, 0));
    EXPECT_NEAR(T().localEulerAngles().y, 30, 1e-3f);
    Frames(3);
    EXPECT_NEAR(T().localPosition().x, 0.3f, 1e-3f);  // one tween, not two

    // Ends the running tween first, so that any later movement can only come from Prepare.
    motion->Release();
    motion->Prepare();  // no autoStart: pose only
    Frames(3);
    EXPECT_EQ(T().localPosition(), Vector3(0, 1, 0));
    motion->autoStart = true;
    motion->Prepare();
    Frames(3);
    EXPECT_NEAR(T().localPosition().x, 0.3f, 1e-3f);
    motion->Release();
    Frames(3);
    // Release leaves the obstacle at the pose it had reached and does not return it to the initial
    // one.
    EXPECT_NEAR(T().localPosition().x, 0.3f, 1e-3f);
}

TEST_F(Obstacle, TriggerEventMarksDefaultToDeath) {
    auto* mark = SceneObject::Create("Gate")->AddComponent<CR::CRObjectTriggerEvent>();
    EXPECT_EQ(mark->triggerEventType, CREnum::ETriggerEventType::Death);
    EXPECT_EQ(mark->triggerTag, CREnum::ETriggerTag::None);
    // Pins the numeric value, which would shift if an enumerator without a value of its own were
    // inserted earlier.
    EXPECT_EQ(static_cast<int>(CREnum::ETriggerEventType::OtherEvent_9), 16);
}

struct Glow : RunnerFixture {};

TEST_F(Glow, EnableMarksTheActiveMeshesColourSetsTheRimAndDisableClears) {
    auto* obj = SceneObject::Create("Unit");
    // Kept inactive while it is built, so that the glow's enable step runs only at
    // SetActive(true), once the meshes and the hidden child are in place.
    obj->SetActive(false);
    auto* a = obj->AddComponent<platform::engine::MeshRenderer>();
    auto* hiddenChild = SceneObject::Create("Hidden");
    hiddenChild->transform().SetParent(&obj->transform(), false);
    auto* hidden = hiddenChild->AddComponent<platform::engine::MeshRenderer>();
    hiddenChild->SetActive(false);
    auto* glow = obj->AddComponent<CR::GlowEffect>();
    glow->SetColor(0.7f);  // before any enable: nothing
    EXPECT_FALSE(glow->renders);
    obj->SetActive(true);
    ASSERT_TRUE(glow->renders);
    // The child is inactive in its own right, so activating the parent does not show it and its
    // mesh is left out.
    EXPECT_EQ(glow->renders->size(), 1u);
    platform::engine::MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    EXPECT_EQ(block.GetInt("_EnableAttackRim"), 1);
    glow->SetColor(0.7f);
    a->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_RimMin"), 0.7f);
    // The block is reused: GetPropertyBlock replaces its contents, so the 0 is the hidden mesh's
    // own value, not the 1 read before.
    hidden->GetPropertyBlock(block);
    EXPECT_EQ(block.GetInt("_EnableAttackRim"), 0);
    glow->SetEnabled(false);
    a->GetPropertyBlock(block);
    EXPECT_EQ(block.GetInt("_EnableAttackRim"), 0);
    // Disabling drops the mesh list and the block as well, so the next enable has to gather them
    // again.
    EXPECT_FALSE(glow->renders);
    EXPECT_FALSE(glow->block);
}

struct SceneRay : RunnerFixture {};

TEST_F(SceneRay, CastsFromTheScreenPointAgainstTheLayerMask) {
    engine->screen().width = 800;
    engine->screen().height = 600;
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<platform::engine::Camera>();
    auto* target = SceneObject::Create("Ground");
    target->SetLayer(3);
    target->AddComponent<platform::engine::BoxCollider>()->size = {4, 4, 1};
    platform::engine::RaycastHit hit;
    EXPECT_TRUE(CR::Utils::RaycastSceneCollider({400, 300, 0}, cam, 1 << 3, hit));
    // The screen's centre looks straight along z, and a box 1 deep at the origin has its near face
    // at -0.5.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_FALSE(CR::Utils::RaycastSceneCollider({400, 300, 0}, cam, 1 << 4, hit));
    // A null camera is accepted and counts as no hit.
    EXPECT_FALSE(CR::Utils::RaycastSceneCollider({400, 300, 0}, nullptr, -1, hit));
    // The mask of -1 accepts every layer, so this miss comes from distance: the ray's reach is
    // limited and ends short of a box about 1200 units away.
    target->transform().SetPosition({0, 0, 1200});
    EXPECT_FALSE(CR::Utils::RaycastSceneCollider({400, 300, 0}, cam, -1, hit));
}

}  // namespace
