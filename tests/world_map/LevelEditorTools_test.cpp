// The level tools: resets, conversions, two-decimal rounding, camera placement, and the two
// small scene helpers.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "TestSupport.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/LevelEditorTools.h"
#include "world/map/PathData.h"
#include "world/map/Tool_DrawCircle.h"
#include "world/map/Tool_PrintFormatinPt.h"

using platform::engine::SceneObject;
using platform::engine::Vector2;
using platform::engine::Vector3;
using LET = LevelEditorTools;

// Checks the static level tools first as plain arithmetic, then on scene objects, and finally two
// small components that draw a circle and print points. The arithmetic tests need no engine, while
// the rest build an EngineFixture before they create objects. The circle component works from its
// public fields on each engine step, so its tests change a field and step. The printer acts only
// when Print is called and leaves its result in the log.
TEST(LevelEditorToolsTest, RoundsToTwoDecimalsWithHalvesToEven) {
    struct Case {
        float in, out;
    };
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to the even 12 and
    // 37.5 to the even 38. Likewise 10.005 scales to 1000.5 and ends at 1000, which gives 10.0.
    const Case cases[] = {{0.125f, 0.12f},   {0.375f, 0.38f}, {1.234f, 1.23f},
                          {-2.346f, -2.35f}, {0, 0},          {10.005f, 10.0f}};
    for (const auto& c : cases) EXPECT_NEAR(LET::RoundToFloat(c.in), c.out, 1e-6f) << c.in;
    EXPECT_EQ(LET::RoundToVector2({0.125f, 1.236f}), Vector3(LET::RoundToFloat(0.125f), LET::RoundToFloat(1.236f), 0));
    EXPECT_EQ(LET::RoundToVector3({0.375f, 0.125f, 2}),
              Vector3(LET::RoundToFloat(0.375f), LET::RoundToFloat(0.125f), 2));
    // The variable still holds 0.125 afterwards, so a caller does not get the rounded value back
    // through its argument.
    float kept = 0.125f;
    LET::SelfRoundToFloat(kept);
    EXPECT_FLOAT_EQ(kept, 0.125f);
}

TEST(LevelEditorToolsTest, PathLengthsAndPlaneConversions) {
    const std::vector<Vector3> path{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    // The segments measure 5, from the 3-4-5 triangle, and 12 along z. One point or a null list
    // has no segment and gives 0.
    EXPECT_FLOAT_EQ(LET::V3GroupPathLength(&path), 17);
    const std::vector<Vector3> single{{1, 1, 1}};
    EXPECT_FLOAT_EQ(LET::V3GroupPathLength(&single), 0);
    EXPECT_FLOAT_EQ(LET::V3GroupPathLength(nullptr), 0);
    EXPECT_EQ(LET::ToVector2_XZ({1, 2, 3}), Vector2(1, 3));
    EXPECT_EQ(LET::ToVector3_X0Z({1, 2, 3}), Vector3(1, 0, 3));
    EXPECT_EQ(LET::ToVector3_0YZ({1, 2, 3}), Vector3(0, 2, 3));
    // The second component of a 2D point lands in z, and y is filled with 0.
    EXPECT_EQ(LET::ToVector3_X0Y(Vector2(1, 2)), Vector3(1, 0, 2));
    EXPECT_EQ(LET::ToVector3_X0Y(platform::engine::Vector2Int(4, 5)), Vector3(4, 0, 5));
    EXPECT_EQ(LET::ToVector3Int_X0Y({4, 5}), platform::engine::Vector3Int(4, 0, 5));
    EXPECT_STREQ(PathData::LuaScriptPath, "ScriptsLua/");
}

TEST(LevelEditorToolsTest, ResetsKeepWhatTheirNameSays) {
    kdvtest::EngineFixture fx;
    SceneObject* obj = SceneObject::Create("Thing");
    // Each reset wipes what it touches, so the object is made dirty again before the next one.
    // Otherwise a value left at its default would prove nothing.
    auto dirty = [&] {
        obj->transform().SetLocalPosition({1, 2, 3});
        obj->transform().SetLocalScale({2, 2, 2});
        obj->transform().SetLocalRotation(platform::engine::math::Euler({0, 45, 0}));
    };
    // The constructor takes w first, so this is no rotation.
    const auto identity = platform::engine::Quaternion(1, 0, 0, 0);
    dirty();
    LET::ResetLocalTransform(obj);
    EXPECT_EQ(obj->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(obj->transform().localRotation(), identity);
    dirty();
    LET::ResetLocalTransformExceptScale(&obj->transform());
    EXPECT_EQ(obj->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(obj->transform().localScale(), Vector3(2, 2, 2));
    dirty();
    LET::ResetLocalTransformExceptPosition(obj);
    EXPECT_EQ(obj->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(obj->transform().localRotation(), identity);
    // The cast gives the null pointer the type of a scene object. The call has to return without
    // touching anything.
    LET::ResetLocalTransform(static_cast<SceneObject*>(nullptr));
}

TEST(LevelEditorToolsTest, CameraPlacedByTargetLooksAtItFromTheDistance) {
    kdvtest::EngineFixture fx;
    SceneObject* cam = SceneObject::Create("Camera");
    // With distance 10 and pitch 30 the camera is at height 5 and about 8.66 back from the target.
    LET::SetTransformByTarget(cam, {0, 0, 0}, 10, 30);
    const Vector3 p = cam->transform().position();
    EXPECT_NEAR(glm::length(p), 10, 1e-4);
    EXPECT_NEAR(p.y, 10 * std::sin(glm::radians(30.0f)), 1e-4);  // pitched down onto the target
    const Vector3 toTarget = glm::normalize(-p);
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toTarget), 1, 1e-5);
    // Without pitch the camera stays level and sits 4 units towards negative z, so z goes from 5
    // to 1.
    LET::SetTransformByTarget(cam, {5, 0, 5}, 4, 0);
    EXPECT_TRUE(platform::engine::math::Approximately(cam->transform().position(), Vector3(5, 0, 1)));
}

TEST(LevelToolsTest, CircleHelperDrawsAClosedRingEveryFrame) {
    kdvtest::EngineFixture fx;
    SceneObject* obj = SceneObject::Create("Circle");
    auto* line = obj->AddComponent<platform::engine::LineRenderer>();
    auto* circle = obj->AddComponent<Tool_DrawCircle>();
    circle->lineRenderer = line;
    circle->radius = 2;
    circle->segments = 4;
    fx.Step(2);
    // Four segments need five points, because the last repeats the first to close the ring. The
    // walk starts on the z axis and turns towards x.
    ASSERT_EQ(line->positionCount(), 5);
    EXPECT_TRUE(platform::engine::math::Approximately(line->GetPosition(0), Vector3(0, 0, 2)));
    EXPECT_TRUE(platform::engine::math::Approximately(line->GetPosition(1), Vector3(2, 0, 0)));
    EXPECT_NEAR(glm::distance(line->GetPosition(4), line->GetPosition(0)), 0, 1e-5);
    circle->radius = 3;
    fx.Step();
    // Point 2 is half way round, so with the new radius it lies at z = -3 after a single step.
    EXPECT_NEAR(line->GetPosition(2).z, -3, 1e-5);
    circle->segments = 0;  // nonsense from the editor: one point, no crash
    fx.Step();
    EXPECT_EQ(line->positionCount(), 5);
}

TEST(LevelToolsTest, PointPrinterWritesTheChildrenAsVectorSource) {
    kdvtest::EngineFixture fx;
    SceneObject* root = SceneObject::Create("Points");
    auto* printer = root->AddComponent<Tool_PrintFormatinPt>();
    // The y of 9 is printed as a plain 0, while x and z get three decimals: -0.1236 becomes
    // -0.124. The last point keeps its trailing comma.
    for (Vector3 p : {Vector3(1, 9, 2.5f), Vector3(-0.1236f, 0, 3)}) {
        SceneObject* child = SceneObject::Create("P");
        child->transform().SetParent(&root->transform(), false);
        child->transform().SetLocalPosition(p);
    }
    printer->Print();
    EXPECT_TRUE(fx.log.Contains("{\nnew Vector3(1.000f, 0, 2.500f),\nnew Vector3(-0.124f, 0, 3.000f),\n}"));
}
