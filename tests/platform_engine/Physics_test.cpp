/*
 * Casts rays at boxes and a ground plane and checks the nearest hit, its point, normal and
 * distance, and what keeps a collider from being hit. The Box helper puts a collider on a new
 * object at a given place and layer; the object owns it, so the tests only borrow the pointer.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/SceneObject.h"

using namespace platform::engine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    BoxCollider* Box(Vector3 pos, Vector3 size, int layer = 0) {
        auto* obj = SceneObject::Create("box");
        obj->SetLayer(layer);
        obj->transform().SetPosition(pos);
        auto* b = obj->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
};

TEST_F(PhysicsTest, NearestBoxHitGivesPointNormalDistance) {
    // The near face lies at 10 - 1 = 9 and its normal points back at the ray. The second box is
    // there to be passed over.
    auto* near = Box({0, 0, 10}, {2, 2, 2});
    Box({0, 0, 20}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    EXPECT_NEAR(hit.point.z, 9, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
}

TEST_F(PhysicsTest, LayerMaskMaxDistanceAndInactiveObjectsFilterHits) {
    auto* onEight = Box({0, 0, 10}, {2, 2, 2}, 8);
    RaycastHit hit;
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // The mask has one bit for each layer number, so 1 << 8 admits layer 8 and 1 << 9 does not.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 1000, 1 << 9));
    EXPECT_TRUE(Physics::Raycast(ray, hit, 1000, 1 << 8));
    // The face is 9 away, just past the limit of 8.5.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 8.5f));
    // The earlier successful cast filled this record, so a miss has to clear it.
    EXPECT_EQ(hit.collider, nullptr);
    onEight->sceneObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    // A ray starting inside a box does not hit it; one pointing away misses.
    onEight->sceneObject()->SetActive(true);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1})));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

TEST_F(PhysicsTest, RotatedScaledBoxAndGroundPlane) {
    auto* b = Box({0, 0, 0}, {1, 1, 1});
    b->transform().SetEulerAngles({0, 45, 0});
    b->transform().SetLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 0, 0}, {1, 0, 0}), hit));
    // Scaled to an edge of 2 and turned by 45 degrees, the box reaches half its diagonal, about
    // 1.414, toward the ray: 10 - 1.414 = 8.586.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3);  // the box's corner faces the ray

    auto* ground = SceneObject::Create("ground");
    ground->transform().SetPosition({0, -5, 0});
    ground->AddComponent<PlaneCollider>();
    // With the box switched off, only the plane can answer the casts below.
    b->sceneObject()->SetActive(false);
    // The ray falls 10 units, from y 5 to -5, and moves forward at the same rate, so it lands at z
    // 10.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 5, 0}, {0, -1, 1}), hit));
    EXPECT_NEAR(hit.point.y, -5, 1e-4);
    EXPECT_NEAR(hit.point.z, 10, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, 1, 0})));  // away from the plane
}

}  // namespace
