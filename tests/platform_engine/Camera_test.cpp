/*
 * Compares the camera's conversions between world, screen and viewport with values worked out by
 * hand, then checks which camera counts as the main one. Screen points hold pixels from the lower
 * left corner in x and y, and the distance in front of the camera in z. The fixture makes one
 * tagged camera, and each test sets its own projection and pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"

using namespace platform::engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    Camera* cam = nullptr;
    void SetUp() override {
        // The expected pixels rest on this size: aspect 2 and a centre at (500, 250).
        f.engine->screen().SetSize(1000, 500);
        auto* obj = SceneObject::Create("Main Camera");
        obj->SetTag("MainCamera");
        cam = obj->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicWorldToScreenAndBack) {
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);  // 10 units high, 20 wide at aspect 2
    cam->transform().SetPosition({0, 0, -10});
    // 500 pixels for 10 units is 50 per unit, so (1, 1) lies 50 right of and above the centre; the
    // depth is 0 - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({1, 1, 0}), {550, 300, 10});
    ExpectNear(cam->WorldToScreenPoint({-10, -5, 3}), {0, 0, 13});
    ExpectNear(cam->ScreenToWorldPoint({550, 300, 10}), {1, 1, 0});
    ExpectNear(cam->WorldToViewportPoint({10, 5, 0}), {1, 1, 10});
    // 250 pixels right of the centre is 5 units and 125 below it is 2.5. The ray starts on the
    // near plane, not at the camera.
    const Ray ray = cam->ScreenPointToRay({750, 125, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {5, -2.5f, -10 + cam->nearClipPlane()});
}

TEST_F(CameraTest, PerspectiveProjectionFollowsTheFieldOfView) {
    cam->SetFieldOfView(90);  // half height = depth
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
    ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {750, 250, 10});  // half width = 2 x depth
    ExpectNear(cam->WorldToScreenPoint({0, -10, 10}), {500, 0, 10});
    // At depth 20 the half height is 20 and the half width 40. Pixel 750 is halfway to the right
    // edge, so x is 20; pixel 500 is the top edge, so y is 20.
    ExpectNear(cam->ScreenToWorldPoint({750, 500, 20}), {20, 20, 20});
    const Ray ray = cam->ViewportPointToRay({1, 0.5f, 0});
    ExpectNear(ray.direction, glm::normalize(Vector3{2, 0, 1}));
}

TEST_F(CameraTest, RotatedCameraAndViewportRect) {
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->transform().SetPosition({0, 20, 0});
    cam->transform().SetEulerAngles({90, 0, 0});  // looking straight down
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {500, 250, 20});
    ExpectNear(cam->ScreenPointToRay({500, 250, 0}).direction, {0, -1, 0});
    // The viewport now starts at pixel 500 and is 500 wide, which moves the centre to 500 + 250 =
    // 750.
    cam->SetRect({0.5f, 0, 0.5f, 1});  // right half of the screen: 500 x 500
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_NEAR(cam->aspect(), 1, 1e-6);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {750, 250, 20});
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), cam);
    auto* other = SceneObject::Create("other")->AddComponent<Camera>();
    // Cameras are listed by rising depth, so the later one comes first, yet it does not become the
    // main camera.
    other->SetDepth(-1);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Camera::allCameras().front(), other);
    // The other camera is still enabled but has no tag, so it does not stand in.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
