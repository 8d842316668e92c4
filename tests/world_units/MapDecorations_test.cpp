/*
 * Covers three pieces of map scenery: parallax layers, border markers and route lines. The first
 * two are driven by events, so most tests place objects, run a frame to let the components start,
 * dispatch a camera event and read the transforms. The route line needs no event or frame:
 * InitLine writes the transform and the mesh channels during the call.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/MapCamera.h"
#include "world/units/ParallaxScroling.h"
#include "world/units/WorldMapBounder.h"

using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

// The event manager is shared by the whole process, so it is reset on both sides of a test. Being
// a member, fx is built before the first reset and torn down after the last one, which means the
// engine exists during both.
struct DecorationFixture : ::testing::Test {
    kdvtest::EngineFixture fx;
    DecorationFixture() { CSEventManager::ResetForTest(); }
    ~DecorationFixture() override { CSEventManager::ResetForTest(); }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// A move is multiplied by Speed axis by axis. The defaults give 10 * -0.07 = -0.7 and -5 * 0.09 =
// -0.45. The event sent before the first frame is dropped and not made up for later.
TEST_F(DecorationFixture, ParallaxLayerFollowsCameraMovesFromItsFirstFrame) {
    SceneObject* layer = SceneObject::Create("Layer");
    auto* parallax = layer->AddComponent<ParallaxScroling>();
    CSEventManager::Dispatch(CSEventType::CityCameraMoveDistance, Vector3(10, -5, 0));
    ExpectNear(layer->transform().localPosition(), {0, 0, 0});  // not yet started
    fx.Step();
    CSEventManager::Dispatch(CSEventType::CityCameraMoveDistance, Vector3(10, -5, 0));
    ExpectNear(layer->transform().localPosition(), {-0.7f, -0.45f, 0});

    // Along its own axes: turned a quarter about z, its x axis is the parent's y.
    layer->transform().SetLocalPosition({0, 0, 0});
    layer->transform().SetLocalRotation(platform::engine::math::Euler({0, 0, 90}));
    parallax->Speed = {1, 0, 0};
    // The step of 2 * 1 along the layer's own x axis becomes 2 along the parent's y after the
    // quarter turn.
    CSEventManager::Dispatch(CSEventType::CityCameraMoveDistance, Vector3(2, 0, 0));
    ExpectNear(layer->transform().localPosition(), {0, 2, 0});

    SceneObject::DestroyImmediate(layer);
    // The event must no longer reach a destroyed layer.
    EXPECT_NO_THROW(CSEventManager::Dispatch(CSEventType::CityCameraMoveDistance, Vector3(1, 1, 1)));
}

// A top or bottom marker takes over the camera's x and keeps its own y; a left or right marker
// does the reverse. Each is hidden by its distance along the axis it keeps, with a limit of 40
// vertically and 20 horizontally.
TEST_F(DecorationFixture, BorderMarkersFollowTheCameraOrHideWhenFar) {
    auto* rig = SceneObject::Create("MapRig")->AddComponent<Game::MapCamera>();
    rig->transform().SetPosition({0, 0, -10});
    auto marker = [](const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        return o;
    };
    SceneObject* top = marker("Top", {5, 30, 0});
    SceneObject* left = marker("Left", {-25, 3, 0});
    SceneObject* bottom = marker("Bottom", {-3, -50, 0});
    SceneObject* right = marker("Right", {15, -2, 0});
    auto* bounder = SceneObject::Create("Bounder")->AddComponent<WorldMapBounder>();
    bounder->topBorderGameObject = top;
    bounder->leftBorderGameObject = left;
    bounder->bottomBorderGameObject = bottom;
    bounder->rightBorderGameObject = right;
    fx.Step();
    // From (1, 2) the top marker is 30 - 2 = 28 away and the right one 15 - 1 = 14, so both stay
    // visible.
    rig->transform().SetPosition({1, 2, -10});
    CSEventManager::Dispatch(CSEventType::OnMapCameraMoved);
    EXPECT_TRUE(top->activeSelf());
    ExpectNear(top->transform().position(), {1, 30, 0});
    EXPECT_FALSE(left->activeSelf());    // 26 > 20
    EXPECT_FALSE(bottom->activeSelf());  // 52 > 40
    EXPECT_TRUE(right->activeSelf());
    ExpectNear(right->transform().position(), {15, 2, 0});

    // An unstable camera updates them every frame without an event.
    rig->transform().SetPosition({-10, 2, -10});
    rig->isStable = false;
    // Update is called directly, without a frame or an event. The left marker is now 25 - 10 = 15
    // away, so a marker hidden earlier must also come back.
    bounder->Update();
    EXPECT_TRUE(left->activeSelf());
    ExpectNear(left->transform().position(), {-25, 2, 0});
}

TEST_F(DecorationFixture, BorderMarkersWithoutACameraLogTheErrorAndStayPut) {
    SceneObject* top = SceneObject::Create("Top");
    top->transform().SetPosition({5, 30, 0});
    auto* bounder = SceneObject::Create("Bounder")->AddComponent<WorldMapBounder>();
    bounder->topBorderGameObject = top;
    fx.Step();
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "请注意！场景中未找到 MapCamera"));
    // With no camera found at the start, both the event and the per-frame update must do nothing
    // to the marker.
    CSEventManager::Dispatch(CSEventType::OnMapCameraMoved);
    fx.Step();
    ExpectNear(top->transform().position(), {5, 30, 0});
}

}  // namespace

#include "platform/engine/render/MeshFilter.h"
#include "world/units/LineManager.h"

namespace {

// The line object is placed at the midpoint, (3, 0, 4), and turned towards the end point, while
// its child carries the mesh and is stretched. From (0, 0) to (6, 8) the length is 10 and the
// direction (0.6, 0, 0.8).
TEST_F(DecorationFixture, RouteLineIsStretchedBetweenItsPointsWithColourLengthAndPhase) {
    SceneObject* line = SceneObject::Create("Line");
    line->transform().SetLocalScale({1, 2, 1});
    SceneObject* body = SceneObject::Create("Body");
    body->transform().SetParent(&line->transform(), false);
    // The test keeps this pointer because InitLine writes colours and uv channels into the shared
    // mesh itself.
    auto mesh = std::make_shared<platform::engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    body->AddComponent<platform::engine::MeshFilter>()->sharedMesh = mesh;

    const platform::engine::Color red{1, 0, 0, 1};
    LineManager& lines = LineManager::Instance();
    lines.InitLine(line, 0, 0, 6, 8, red, 3);
    ExpectNear(line->transform().localPosition(), {3, 0, 4});
    ExpectNear(body->transform().localScale(), {1, 5, 1});  // length 10 over world scale y 2
    ExpectNear(line->transform().forward(), {0.6f, 0, 0.8f});
    ASSERT_EQ(mesh->colors().size(), 4u);
    for (const auto& c : mesh->colors()) EXPECT_EQ(c, red);
    const auto& phase = mesh->uv(2);
    ASSERT_EQ(phase.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Channel 1 holds the stretched length, 10 / 2 = 5, and the last argument of InitLine, 3.
        EXPECT_EQ(mesh->uv(1)[i], (platform::engine::Vector2{5, 3}));
        EXPECT_EQ(phase[i], phase[0]);  // one phase per line
        EXPECT_GE(phase[i].x, 0);
        EXPECT_LE(phase[i].x, 1);
    }
    // An object without the child and its mesh is refused.
    EXPECT_THROW(lines.InitLine(SceneObject::Create("Bare"), 0, 0, 1, 1, red, 1), std::invalid_argument);
}

}  // namespace
