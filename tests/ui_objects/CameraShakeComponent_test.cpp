/*
 * Shakes an object with CameraShakeComponent in 0.02 s frames and checks that it is displaced
 * while a shake runs and back at its exact start afterwards. Overlapping shakes share one counter
 * and one stored home position, and the return home waits for the counter to reach zero.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/effects/CameraShakeComponent.h"

using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

struct CameraShake : ::testing::Test {
    kdvtest::EngineFixture fx;
};

TEST_F(CameraShake, OverlappingShakesReturnHomeOnlyAfterTheLastEnds) {
    SceneObject* cam = SceneObject::Create("cam");
    const Vector3 home{0, 5, -10};
    cam->transform().SetPosition(home);
    auto* shake = cam->AddComponent<CameraShakeComponent>();
    shake->PlayShake(0.5f, 1, 10);
    fx.Step(10, 0.02);  // 0.2 s into the first shake
    // This shake starts at 0.2 s and ends at 0.7 s, while the first ends at 0.5 s.
    shake->PlayShake(0.5f, 1, 10);
    EXPECT_EQ(shake->shakingCount, 2);
    // Home is still the position from before the first shake; sampling it again here would store a
    // displaced point and the camera would drift.
    EXPECT_EQ(shake->initPosition, home);

    fx.Step(17, 0.02);  // the first has ended, the second still runs
    EXPECT_EQ(shake->shakingCount, 1);
    fx.Step(1, 0.02);
    EXPECT_NE(cam->transform().position(), home);

    fx.Step(15, 0.02);
    EXPECT_EQ(shake->shakingCount, 0);
    EXPECT_EQ(cam->transform().position(), home);
}

TEST_F(CameraShake, ASingleShakeUsesTheStoredSettingsAndStaysWithinItsStrength) {
    SceneObject* cam = SceneObject::Create("cam");
    auto* shake = cam->AddComponent<CameraShakeComponent>();
    shake->time = 0.4f;
    shake->shakeRange = 0.5f;
    shake->PlayShake();
    float furthest = 0;
    // 19 frames are 0.38 s, just inside the 0.4 s shake. The camera starts at the origin, so the
    // length of its position is its displacement.
    for (int i = 0; i < 19; ++i) {
        fx.Step(1, 0.02);
        furthest = std::max(furthest, glm::length(cam->transform().position()));
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.5f + 1e-4f);
    fx.Step(5, 0.02);
    EXPECT_EQ(shake->shakingCount, 0);
    EXPECT_EQ(cam->transform().position(), Vector3(0, 0, 0));
}

}  // namespace
