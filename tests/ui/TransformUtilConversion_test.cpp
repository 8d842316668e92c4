#include "UiRootFixture.h"

#include "core/LayerData.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/LayerMask.h"
#include "ui/objects/TransformUtil.h"

using platform::engine::SceneObject;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A 1000 x 1000 screen; the main camera 10 above the map at x = 5, looking straight down
// with a 90 degree view, so a screen pixel is 0.02 map units and x runs along the map's x.
struct TransformUtilTest : kdvtest::UiRootFixture {
    platform::engine::Camera* mainCamera = nullptr;
    void SetUp() override {
        BuildRoot(1000, 1000);
        SceneObject* camObj = SceneObject::Create("Main");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({5, 10, 0});
        camObj->transform().SetEulerAngles({90, 0, 0});
        mainCamera = camObj->AddComponent<platform::engine::Camera>();
        mainCamera->SetFieldOfView(90);
        SceneObject* ground = SceneObject::Create("Ground");
        ground->SetLayer(platform::engine::LayerMask::NameToLayer("MapCollider"));
        ground->AddComponent<platform::engine::PlaneCollider>();
        Step(3);  // adaptation done, canvas laid out: 2400 x 2400 units
    }
};
}  // namespace

TEST_F(TransformUtilTest, ScreenToWorldHitsTheMapColliderOnly) {
    ASSERT_EQ(LayerData::MapCollider(), 8);
    ExpectNear(TransformUtil::ScreenToWorldPosition({500, 500, 0}), {5, 0, 0});
    ExpectNear(TransformUtil::ScreenToWorldPosition({1000, 500, 0}), {15, 0, 0});
    ExpectNear(TransformUtil::ScreenToWorldPosition_F(1000, 500, 0), {15, 0, 0});
    ExpectNear(TransformUtil::v3p, {1000, 500, 0});
    // A collider on another layer in front of the ground is ignored.
    SceneObject* roof = SceneObject::Create("Roof");
    roof->transform().SetPosition({0, 5, 0});
    roof->AddComponent<platform::engine::PlaneCollider>();
    ExpectNear(TransformUtil::ScreenToWorldPosition({500, 500, 0}), {5, 0, 0});
}

TEST_F(TransformUtilTest, EmptySkyAndFarGroundGiveTheOrigin) {
    mainCamera->transform().SetEulerAngles({-90, 0, 0});  // looking up
    ExpectNear(TransformUtil::ScreenToWorldPosition({500, 500, 0}), {0, 0, 0});
    mainCamera->transform().SetEulerAngles({90, 0, 0});
    mainCamera->transform().SetPosition({5, 1001, 0});  // ground beyond 1000 units
    ExpectNear(TransformUtil::ScreenToWorldPosition({500, 500, 0}), {0, 0, 0});
}

TEST_F(TransformUtilTest, WorldToInterfaceUsesTheMainCameraUnlessOneIsGiven) {
    // (15, 0, 0) is at the right edge of the screen, which is x = 1200 on the 2400-unit canvas.
    const Vector2 p = TransformUtil::WorldToUGUIPosition(canvasRect, {15, 0, 0});
    EXPECT_NEAR(p.x, 1200, 0.5f);
    EXPECT_NEAR(p.y, 0, 0.5f);
    SceneObject* otherObj = SceneObject::Create("Other");
    otherObj->transform().SetPosition({15, 10, 0});
    otherObj->transform().SetEulerAngles({90, 0, 0});
    auto* other = otherObj->AddComponent<platform::engine::Camera>();
    other->SetFieldOfView(90);
    const Vector2 q = TransformUtil::WorldToUGUIPosition(canvasRect, {15, 0, 0}, other);
    EXPECT_NEAR(q.x, 0, 0.5f);
    const Vector2 f = TransformUtil::WorldToUGUIPosition_F(canvasRect, 15, 0, 0, nullptr);
    EXPECT_NEAR(f.x, 1200, 0.5f);
}

TEST_F(TransformUtilTest, ScreenInterfaceAndMapRoundTrip) {
    Vector2 local;
    ASSERT_TRUE(TransformUtil::ScreenToUGUIPosition(canvasRect, {0, 0, 7}, local));
    EXPECT_NEAR(local.x, -1200, 0.5f);
    EXPECT_NEAR(local.y, -1200, 0.5f);
    ASSERT_TRUE(TransformUtil::ScreenToUGUIPosition_F(safeArea, 1000, 500, 0, local));
    EXPECT_NEAR(local.x, 1200, 0.5f);

    // The interface point at the right edge goes back to that screen pixel and to the map
    // point under it.
    const Vector3 uiWorld = canvasRect->TransformPoint({1200, 0, 0});
    const Vector3 screen = TransformUtil::UGUIToScreenPosition({uiWorld.x, uiWorld.y});
    EXPECT_NEAR(screen.x, 1000, 0.5f);
    EXPECT_NEAR(screen.y, 500, 0.5f);
    EXPECT_NEAR(screen.z, -uiCamera->transform().position().z, 1e-2f);
    ExpectNear(TransformUtil::UGUIToWorldPosition(uiWorld), {15, 0, 0});
    ExpectNear(TransformUtil::UGUIToWorldPosition_F(uiWorld.x, uiWorld.y, uiWorld.z), {15, 0, 0});
    const Vector3 s2 = TransformUtil::UGUIToScreenPosition_F(uiWorld.x, uiWorld.y);
    EXPECT_NEAR(s2.x, 1000, 0.5f);
}

TEST_F(TransformUtilTest, RectangleTheUICameraCannotSeeGivesTheOrigin) {
    SceneObject* behind = SceneObject::Create("Behind");
    auto* rect = platform::uikit::EnsureRectTransform(behind);
    rect->SetPosition({0, 0, uiCamera->transform().position().z - 1000});  // behind the UI camera
    Vector2 local{5, 5};
    EXPECT_FALSE(TransformUtil::ScreenToUGUIPosition(rect, {500, 500, 0}, local));
    EXPECT_EQ(local, (Vector2{0, 0}));
    EXPECT_EQ(TransformUtil::WorldToUGUIPosition(rect, {15, 0, 0}), (Vector2{0, 0}));
    EXPECT_FALSE(TransformUtil::ScreenToUGUIPosition(nullptr, {500, 500, 0}, local));
}
