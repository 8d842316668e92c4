/*
 * Checks the helpers that read and write positions, rotations, scales and anchors. The fixture
 * hangs obj under a parent moved by 10 along x and scaled by 2, so local and world values differ
 * and a mix-up of the two would show. Later tests cover rotation axes, copying from another
 * object, forward directions and Bezier curves.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/RectTransform.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::SceneObject;
using platform::engine::Vector3;
using GOE = GameObjectExtention;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Placement : ::testing::Test {
    kdvtest::EngineFixture fx;
    // Declared after fx, so both objects are created once the engine fixture is set up.
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* obj = SceneObject::Create("obj");
    void SetUp() override {
        parent->transform().SetPosition({10, 0, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        obj->transform().SetParent(&parent->transform(), false);
    }
};

TEST_F(Placement, PlainNumbersSetAndAddLocalAndWorldValues) {
    GOE::SetLocalPosition(obj, 1, 2, 3);
    // World position is parent offset plus twice the local one: x = 10 + 2 * 1 = 12.
    ExpectNear(GOE::GetPosition(obj), {12, 4, 6});
    GOE::SetPosition(obj, 0, 0, 0);
    // The other way round, world 0 is local (0 - 10) / 2 = -5.
    ExpectNear(GOE::GetLocalPosition(obj), {-5, 0, 0});
    GOE::AddPosition(obj, 2, 0, 0);
    // AddPosition counts in world units, so 2 there is 1 locally.
    ExpectNear(GOE::GetLocalPosition(obj), {-4, 0, 0});
    GOE::AddLocalPosition(obj, 1, 1, 1);
    // AddLocalPosition counts in local units: local x is now -3, so world x is 10 - 6 = 4.
    ExpectNear(GOE::GetPosition(obj), {4, 2, 2});
    GOE::SetPosition(obj, Vector3{10, 10, 10});
    ExpectNear(GOE::GetLocalPosition(obj), {0, 5, 5});
    GOE::SetLocalScale(obj, 3, 3, 3);
    ExpectNear(GOE::GetLossyScale(&obj->transform()), {6, 6, 6});
    GOE::SetLocalEulerAngles(obj, 0, 90, 0);
    ExpectNear(GOE::GetLocalEulerAngles(obj), {0, 90, 0});
    GOE::ResetTransform(obj);
    ExpectNear(GOE::GetLocalPosition(obj), {0, 0, 0});
    ExpectNear(GOE::GetLocalEulerAngles(obj), {0, 0, 0});
    ExpectNear(GOE::GetLocalScale(obj), {1, 1, 1});
}

TEST_F(Placement, RotateTurnsAboutTheObjectsOwnAxes) {
    GOE::SetLocalEulerAngles(obj, 0, 90, 0);  // own x axis now points along world -z
    // After the first turn forward points along world +x. A turn about the world x axis would
    // leave it there, so this tells the two kinds of rotation apart.
    GOE::Rotate(obj, 90, 0, 0);
    // Forward turned about the own x axis ends up pointing down.
    ExpectNear(obj->transform().forward(), {0, -1, 0});
}

TEST_F(Placement, PasteCopiesWorldPositionWorldRotationAndLocalScale) {
    SceneObject* target = SceneObject::Create("target");
    target->transform().SetPosition({1, 2, 3});
    target->transform().SetEulerAngles({0, 45, 0});
    target->transform().SetLocalScale({4, 4, 4});
    GOE::PasteTransformValues(obj, target);
    ExpectNear(obj->transform().position(), {1, 2, 3});
    ExpectNear(obj->transform().eulerAngles(), {0, 45, 0}, 1e-3f);
    // The scale is copied as a local value. Under this parent obj is therefore 8 times its size in
    // the world, not 4.
    ExpectNear(obj->transform().localScale(), {4, 4, 4});
    // A null source leaves the position as it was.
    GOE::SetPositionWithGameObject(obj, nullptr);
    ExpectNear(obj->transform().position(), {1, 2, 3});
}

TEST_F(Placement, AnchorPositionNeedsAnInterfaceRectangle) {
    float x = 0, y = 0;
    // Ignored, since obj has a plain transform; reading its anchor then writes -1 to both outputs,
    // over the zeros set above.
    GOE::SetAnchorPosition(obj, 5, 6);
    GOE::GetAnchorPosition(obj, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    SceneObject* ui = SceneObject::Create("ui");
    platform::uikit::EnsureRectTransform(ui);
    GOE::SetAnchorPosition(ui, 5, 6);
    GOE::GetAnchorPosition(ui, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST_F(Placement, SetForwardPointsAlongTheVectorAndIgnoresZero) {
    GOE::SetForward(obj, Vector3{0, 0, 5});
    ExpectNear(obj->transform().forward(), {0, 0, 1});
    // With two vectors the direction runs from the first to the second: (1, 1, -3) - (1, 1, 0) =
    // (0, 0, -3), which points along -z.
    GOE::SetForward(obj, Vector3{1, 1, 0}, Vector3{1, 1, -3});
    ExpectNear(obj->transform().forward(), {0, 0, -1});
    GOE::SetForward(obj, 1, 0, 0);
    ExpectNear(obj->transform().forward(), {1, 0, 0});
    const auto before = obj->transform().rotation();
    GOE::SetForward(obj, 0, 0, 0);
    // A nearly zero vector has no usable direction and counts as zero, so the rotation must stay
    // exactly equal.
    GOE::SetForward(obj, 1e-9f, 0, 0);
    EXPECT_EQ(obj->transform().rotation(), before);
}

TEST_F(Placement, SimpleBezierRunsFromTheFirstToTheLastPoint) {
    const Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 0};
    struct Case {
        float t;
        bool world;
        bool angle;
        Vector3 expected;
    };
    // The curve is (1-t)^2 * p0 + 2t(1-t) * p1 + t^2 * p2. At t = 0.5 this gives x = 1 + 1 = 2 and
    // y = 2. The factor is not clamped: t = 2 gives -4 * p1 + 4 * p2 = (8, -16, 0).
    for (const Case& c : {Case{0, true, false, p0}, Case{1, true, false, p2}, Case{0.5f, true, false, {2, 2, 0}},
                          Case{2, true, false, {8, -16, 0}}}) {
        GOE::SimpleBezier(obj, p0, p1, p2, c.t, c.world, c.angle);
        ExpectNear(GOE::GetPosition(obj), c.expected);
    }
    GOE::SimpleBezier(obj, p0, p1, p2, 1, false, false);
    ExpectNear(GOE::GetLocalPosition(obj), p2);
    // With the last flag set, the curve's value is applied as Euler angles: 0.5 * 30 + 0.25 * 60 =
    // 30 degrees about y.
    GOE::SimpleBezier(obj, {0, 0, 0}, {0, 30, 0}, {0, 60, 0}, 0.5f, false, true);
    ExpectNear(GOE::GetLocalEulerAngles(obj), {0, 30, 0}, 1e-3f);
}

}  // namespace
