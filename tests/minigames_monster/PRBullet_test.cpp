/*
 * Checks a homing bullet frame by frame: it turns toward its monster, flies on and calls its end
 * callback once when it comes within its radius. Positions and directions are compared in the
 * local space of a parent that is shifted and rotated against the world, so world coordinates used
 * by mistake would give different results. An end flag keeps a finished bullet still until it is
 * reset.
 */
#include "minigames/monster/PRBullet.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "TestSupport.h"
#include "minigames/monster/PRMonster.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Vector3;

struct PRBulletTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* field = SceneObject::Create("field");
    SceneObject* monsterObj = SceneObject::Create("monster");
    SceneObject* bulletObj = SceneObject::Create("bullet");
    PR::PRBullet* bullet = bulletObj->AddComponent<PR::PRBullet>();
    int ends = 0;

    void SetUp() override {
        field->transform().SetPosition({0, 0, 100});
        field->transform().SetRotation(platform::engine::math::Euler({0, 90, 0}));  // local space differs from world
        // Passing false keeps the local values, so both objects start at the local origin of the
        // field.
        monsterObj->transform().SetParent(&field->transform(), false);
        bulletObj->transform().SetParent(&field->transform(), false);
        bullet->SetMonsterTransform(&monsterObj->transform());
        bullet->SetBulletEndCallback([this] { ++ends; });
        bullet->SetBulletRadius(0.5f);
    }
    Vector3 BulletLocal() const { return bulletObj->transform().localPosition(); }
    void Step(int frames = 1) { fx.Step(frames, 0.1); }
};

TEST_F(PRBulletTest, HomesOnAWalkingMonsterAndReportsOnceOnArrival) {
    auto* walker = monsterObj->AddComponent<PR::PRMonster>();
    monsterObj->transform().SetLocalPosition({10, 0, 20});
    walker->SetTargetPosition(10, 0, -20);
    walker->SetMoveSpeed(5);
    bullet->SetMoveSpeed(40);
    // Points the nose at the monster at once, without waiting for a frame. The bullet's local +z
    // then matches the direction to (10, 0, 20).
    bullet->SetBulletRotate();
    const Vector3 firstAim = glm::normalize(Vector3(10, 0, 20));
    const Vector3 aim = bulletObj->transform().localRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::dot(aim, firstAim), 1, 1e-4);
    int frames = 0;
    // The limit turns a bullet that never arrives into a failed check and not an endless loop.
    while (ends == 0 && frames < 100) {
        Step();
        ++frames;
    }
    ASSERT_EQ(ends, 1);
    EXPECT_LT(frames, 20);
    EXPECT_TRUE(bullet->_isEnd);
    // The first 0.5 is the bullet's radius. The second is one frame of the monster's walk, 5 units
    // per second for 0.1 s, which may come after the bullet has measured the distance.
    EXPECT_LT(glm::distance(BulletLocal(), monsterObj->transform().localPosition()), 0.5f + 0.5f);
    // Curving after a monster that walks toward -z turns the nose below the first aim.
    const Vector3 nose = bulletObj->transform().localRotation() * Vector3(0, 0, 1);
    EXPECT_LT(nose.z / glm::length(Vector3(nose.x, 0, nose.z)), firstAim.z);
    // Kept to show that the ended bullet stays exactly here, although the monster walks on.
    const Vector3 where = BulletLocal();
    Step(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(BulletLocal(), where);
}

TEST_F(PRBulletTest, DestroyedMonsterStopsTheBulletWithoutAReport) {
    monsterObj->transform().SetLocalPosition({0, 0, 10});
    bullet->SetMoveSpeed(10);
    Step(3);
    EXPECT_NEAR(BulletLocal().z, 3, 1e-4);
    // The bullet has flown 3 of the 10 units. Losing its target is not an arrival, so it stops
    // without a report and the end flag stays false.
    SceneObject::DestroyImmediate(monsterObj);
    Step(10);
    EXPECT_NEAR(BulletLocal().z, 3, 1e-4);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(bullet->_isEnd);
    // Having no target set is allowed as well, and the next frame must pass quietly.
    bullet->SetMonsterTransform(nullptr);
    Step();
    EXPECT_EQ(ends, 0);
}

TEST_F(PRBulletTest, WithinTheRadiusReportsInTheFirstFrameAndAgainAfterAReset) {
    monsterObj->transform().SetLocalPosition({0.3f, 0, 0});
    bullet->SetMoveSpeed(1);
    // The distance of 0.3 is already inside the radius of 0.5, so the bullet reports without
    // moving at all.
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(BulletLocal(), Vector3(0, 0, 0));
    Step();
    EXPECT_EQ(ends, 1);
    // Clearing the flag is enough for a second report, because target, radius and callback are
    // still in place.
    bullet->SetIsEnd(false);
    Step();
    EXPECT_EQ(ends, 2);
}

TEST_F(PRBulletTest, TurnsTowardTheMonsterByItsRateTimesTheFrameTime) {
    monsterObj->transform().SetLocalPosition({100, 0, 0});  // 90 degrees to the right of the nose
    bullet->SetMoveSpeed(0);
    // The part of the angle turned in a frame is the rate times the frame time: 5 * 0.1 = 0.5, so
    // 45 of the 90 degrees. The move speed of 0 keeps the direction to the monster fixed
    // meanwhile.
    bullet->_rotateSpeed = 5;  // half the way in a 0.1 s frame
    Step();
    EXPECT_NEAR(platform::engine::math::EulerAngles(bulletObj->transform().localRotation()).y, 45, 0.01);
    bullet->SetActivePosZ(3);
    EXPECT_EQ(bullet->activePosZ, 3);  // stored for the scripts only
    // A newly added bullet starts with a rate of 50 until a template or script sets another.
    EXPECT_EQ(SceneObject::Create("fresh")->AddComponent<PR::PRBullet>()->_rotateSpeed, 50);
}

}  // namespace
