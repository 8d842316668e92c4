/*
 * Flies straight bullets and arc projectiles one frame at a time and checks their path, duration,
 * pooled object and hit callback. Init fixes the flight time and takes an object from the pool;
 * after that each frame calls Update and then CheckFinish, which on arrival gives the object back
 * and reports the hit. The fixture builds a fresh bullet pool for each test and collects the
 * reported positions in hits. Further tests cover launches with no pool object, no distance or no
 * usable speed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/bullets/ArenaSLGBullet.h"
#include "arena/bullets/ArenaSLGProjectile.h"
#include "core/Debuger.h"
#include "core/PoolManager.h"
#include "platform/engine/scene/PrefabPool.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SpawnPool.h"

using ArenaSLG::ArenaSLGBullet;
using ArenaSLG::ArenaSLGBulletBase;
using ArenaSLG::ArenaSLGBulletData;
using ArenaSLG::ArenaSLGProjectile;
using ArenaSLG::ArenaSLGUtil;
using ArenaSLG::HitDelegate;
using platform::engine::LogType;
using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::engine::Vector3;

namespace {

// Compares each axis on its own with a tolerance of 0.001, which leaves room for float rounding
// when positions are converted between the world and a parent 100 units away.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// The battle driver's object, away from the origin: flown objects fly in world space under it.
const Vector3 kArena{100, 0, 0};

// fx is declared first, so it is constructed before the other members and destroyed after them.
struct Bullets : ::testing::Test {
    kdvtest::EngineFixture fx;
    PoolManager* pools = nullptr;
    SceneObject* arena = nullptr;
    std::vector<Vector3> hits;

    // The pool manager is a singleton, so it is reset before Instance() is fetched; pools left by
    // an earlier test would otherwise change the counts.
    void SetUp() override {
        PoolManager::ResetForTests();
        Debuger::SetLogLevel(7);
        pools = PoolManager::Instance();
        arena = SceneObject::Create("ArenaSLGManager");
        arena->transform().SetPosition(kArena);
        for (const char* name : {ArenaSLGUtil::kArcherBulletPrefabName, ArenaSLGUtil::kBallistaBulletPrefabName}) {
            SceneObject* templ = SceneObject::Create(name);
            templ->SetActive(false);
            auto entry = std::make_shared<platform::engine::PrefabPool>(templ);
            // Two copies of each prefab exist from the start. The last test relies on this number
            // when it has two bullets in flight and still expects a total of 2.
            entry->preloadAmount = 2;
            pools->CreatePool(ArenaSLGUtil::kBulletPoolName, entry);
        }
    }
    // Runs before the fixture's members are destroyed, so the pool manager is reset while the
    // engine fixture still exists.
    void TearDown() override { PoolManager::ResetForTests(); }

    // TargetTF and ArcHeightRate keep their defaults here, so a bullet flies to the fixed target
    // point unless the test sets a transform. The callback captures the fixture, so a bullet built
    // from this data must not outlive it.
    ArenaSLGBulletData Data(Vector3 start, Vector3 target, float speed, const std::string& entry = "FX_Gongjian") {
        ArenaSLGBulletData d;
        d.BulletPrefabPath = entry;
        d.StartPos = start;
        d.TargetPos = target;
        d.Speed = speed;
        d.ParentTF = &arena->transform();
        d.HitCallBack = HitDelegate::FromCallable([this](Vector3 p) { hits.push_back(p); });
        return d;
    }
    platform::engine::SpawnPool* pool() { return pools->Get(ArenaSLGUtil::kBulletPoolName, false); }
    // Counts the objects currently handed out, not those waiting in the pool, so it returns to 0
    // when a flight ends. It needs the pool and the named entry to exist and can't be used once
    // the pool is destroyed.
    int Spawned(const char* entry = "FX_Gongjian") {
        return static_cast<int>(pool()->GetPrefabPool(entry)->spawned().size());
    }
    // One driver frame for one bullet: the update, then the check; true once it finished.
    static bool Frame(ArenaSLGBulletBase& bullet, float dt) {
        // The order matters: the update may reach the end of the flight, and the check that
        // follows completes it within the same frame.
        bullet.Update(dt);
        return bullet.CheckFinish();
    }
};

TEST_F(Bullets, StraightBulletFollowsItsTargetInTheTimeFixedAtLaunch) {
    SceneObject* target = SceneObject::Create("Target");
    target->transform().SetPosition({0, 0, 20});
    auto data = Data({0, 0, 0}, {0, 0, 20}, 20);
    data.TargetTF = &target->transform();
    ArenaSLGBullet bullet;
    bullet.Init(data);
    // The distance of 20 at speed 20 gives 1 second. This is computed once at launch from the
    // start and target points.
    EXPECT_FLOAT_EQ(bullet.m_MoveTotalTime, 1);
    // Keeps a plain pointer because the bullet lets go of m_Go when it finishes, while the object
    // lives on in the pool and is still inspected afterwards.
    SceneObject* go = bullet.m_Go.Get();
    ASSERT_NE(go, nullptr);
    // rfind with position 0 tests for a prefix, so the pooled copy may carry something after the
    // prefab name.
    EXPECT_EQ(go->name().rfind("FX_Gongjian", 0), 0u);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(go->transform().parent(), &arena->transform());
    ExpectNear(go->transform().position(), {0, 0, 0}, "placed at the start");
    ExpectNear(go->transform().localScale(), {1, 1, 1});
    EXPECT_FALSE(go->activeSelf());  // visible only from its first update, already placed

    // The target runs away; the flight time does not grow.
    for (int frame = 1; frame <= 4; ++frame) {
        // The target gains 2.5 per frame. The bullet sits at the elapsed fraction of the way to
        // where the target is now: in frame 2 the target is at 25 and half the time has passed, so
        // the bullet is at 12.5.
        target->transform().SetPosition({0, 0, 20.0f + 10 * frame * 0.25f});
        const bool done = Frame(bullet, 0.25f);
        // Steps of 0.25 add up exactly in floating point, so the fourth reaches the full second
        // and no earlier frame may report the end.
        EXPECT_EQ(done, frame == 4) << frame;
        const float t = frame * 0.25f;
        if (frame < 4) {
            ExpectNear(go->transform().position(), target->transform().position() * t,
                       "frame " + std::to_string(frame));
            EXPECT_TRUE(go->activeSelf());
            ExpectNear(go->transform().forward(), {0, 0, 1}, "faces its way");
        }
    }
    // Arrived where the target is at that time, back in the pool (keeping its local placement
    // under the arena), shooter called back there.
    ExpectNear(go->transform().localPosition(), Vector3{0, 0, 30} - kArena, "end");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Spawned(), 0);
    ASSERT_EQ(hits.size(), 1u);
    ExpectNear(hits[0], {0, 0, 30});
    EXPECT_FALSE(bullet.m_Go);
    EXPECT_TRUE(bullet.CheckFinish());  // completed once
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(Bullets, ArcProjectileRisesWithTheDistanceAndEndsOnTheLaunchPoint) {
    SceneObject* target = SceneObject::Create("Target");
    target->transform().SetPosition({0, 0, 20});
    auto data = Data({0, 0, 0}, {0, 0, 20}, 20, ArenaSLGUtil::kBallistaBulletPrefabName);
    data.ArcHeightRate = 0;  // the default 0.8
    data.TargetTF = &target->transform();
    ArenaSLGProjectile arrow;
    arrow.Init(data);
    // The control point lies over the middle of the path, at z 10, with height rate times
    // distance: 0.8 x 20 = 16.
    ExpectNear(arrow.m_ControlPos, {0, 16, 10}, "control point");
    SceneObject* go = arrow.m_Go.Get();
    ASSERT_NE(go, nullptr);

    // A quadratic curve weights its control point by 2t(1 - t). At t = 0.5 that is 0.5 x 16 = 8,
    // the top of the arc; at t = 0.75 it is 0.375 x 16 = 6, with z at 15.
    EXPECT_FALSE(Frame(arrow, 0.5f));
    ExpectNear(go->transform().position(), {0, 8, 10}, "highest point");
    ExpectNear(go->transform().forward(), {0, 0, 1}, "level at the top");
    EXPECT_FALSE(Frame(arrow, 0.25f));
    ExpectNear(go->transform().position(), {0, 6, 15}, "three quarters");
    const Vector3 f = go->transform().forward();
    EXPECT_LT(f.y, 0);  // coming down
    EXPECT_GT(f.z, 0);

    // The target moves: the arc still ends on the launch point, the callback hears the target.
    target->transform().SetPosition({3, 0, 25});
    // The elapsed time becomes 1.15 of a 1 second flight, so the arc must stop at its end point
    // instead of running on below it.
    EXPECT_TRUE(Frame(arrow, 0.4f));
    ExpectNear(go->transform().localPosition(), Vector3{0, 0, 20} - kArena, "end of the arc");
    EXPECT_FALSE(go->activeSelf());
    ASSERT_EQ(hits.size(), 1u);
    ExpectNear(hits[0], {3, 0, 25});
    EXPECT_EQ(Spawned(ArenaSLGUtil::kBallistaBulletPrefabName), 0);
}

TEST_F(Bullets, ArcHeightRateAndAnOffsetStartShapeTheControlPoint) {
    struct Case {
        Vector3 start, target;
        float rate;
        Vector3 control;
    };
    // The first case gives 0.5 x 20 = 10. In the second the negative rate falls back to 0.8,
    // giving 16 and not 26, since the start height of 10 isn't added. The third gives 0.8 x 10 = 8
    // with x kept at 2.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 20}, 0.5f, {0, 10, 10}},
        {{0, 10, 0}, {0, 10, 20}, -1, {0, 16, 10}},  // height is rate x length, not above the midpoint
        {{2, 0, 0}, {2, 0, 10}, 0.8f, {2, 8, 5}},
    };
    for (const auto& c : cases) {
        ArenaSLGProjectile arrow;
        auto data = Data(c.start, c.target, 10);
        data.ArcHeightRate = c.rate;
        arrow.Init(data);
        ExpectNear(arrow.m_ControlPos, c.control, "rate " + std::to_string(c.rate));
        // None of these flights is run to its end, yet the third launch gets an object too,
        // although only two copies were preloaded.
        EXPECT_TRUE(arrow.m_Go);
    }
}

TEST_F(Bullets, WithoutAPoolObjectTheFlightIsInvisibleButStillCallsBack) {
    ArenaSLGBullet bullet;
    // No pool entry has this name. The flight time is still 10 / 20 = 0.5, so the first frame of
    // 0.3 leaves it flying and the second, at 0.6, ends it.
    bullet.Init(Data({0, 0, 0}, {0, 0, 10}, 20, "FX_NotPooled"));
    EXPECT_FALSE(bullet.m_Go);
    EXPECT_FLOAT_EQ(bullet.m_MoveTotalTime, 0.5f);
    EXPECT_FALSE(Frame(bullet, 0.3f));
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(Frame(bullet, 0.3f));
    ASSERT_EQ(hits.size(), 1u);
    ExpectNear(hits[0], {0, 0, 10});

    // An object lost with its pool mid-flight: the flight ends the same way.
    ArenaSLGProjectile arrow;
    arrow.Init(Data({0, 0, 0}, {0, 0, 10}, 20));
    ASSERT_TRUE(arrow.m_Go);
    pools->DestroyPool(ArenaSLGUtil::kBulletPoolName);
    // After the step m_Go reads as empty instead of pointing at a destroyed object, and the next
    // frame must cope with that.
    fx.Step();
    EXPECT_FALSE(arrow.m_Go);
    EXPECT_TRUE(Frame(arrow, 1));
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(Bullets, AFailedLaunchCompletesAtTheFirstCheckWithoutObjectOrCallback) {
    for (bool arc : {false, true}) {
        std::unique_ptr<ArenaSLGBulletBase> bullet;
        if (arc) bullet = std::make_unique<ArenaSLGProjectile>();
        else bullet = std::make_unique<ArenaSLGBullet>();
        // The two points differ by about a millionth, which a float near 3 can still represent.
        // The launch must therefore treat nearly equal points as equal, not only identical ones.
        bullet->Init(Data({1, 2, 3}, {1, 2, 3.000001f}, 20));
        EXPECT_FALSE(bullet->m_Go);
        EXPECT_FLOAT_EQ(bullet->m_MoveTotalTime, 0);
        EXPECT_EQ(Spawned(), 0);
        // No Update comes before this check: a failed launch counts as finished right away, so a
        // driver that polls it can drop it.
        EXPECT_TRUE(bullet->CheckFinish());
        EXPECT_TRUE(hits.empty());
    }
    // One message from each of the two bullet types. Both points print alike because the text
    // shows a single decimal.
    EXPECT_EQ(fx.log.CountContaining("[Error] 起始位置 (1.0, 2.0, 3.0) == 终点 (1.0, 2.0, 3.0)"), 2u);
}

TEST_F(Bullets, ANonPositiveSpeedArrivesAtOnceInsteadOfFlyingForever) {
    for (float speed : {0.0f, -5.0f}) {
        // The loop shares one list of hits, so it is emptied for the count of exactly one callback
        // per speed.
        hits.clear();
        ArenaSLGBullet bullet;
        bullet.Init(Data({0, 0, 0}, {0, 0, 10}, speed));
        SceneObject* go = bullet.m_Go.Get();
        ASSERT_NE(go, nullptr);
        // A frame of zero length is enough to finish, so arrival doesn't depend on any time
        // passing.
        EXPECT_TRUE(Frame(bullet, 0));
        ExpectNear(go->transform().localPosition(), Vector3{0, 0, 10} - kArena, "placed at the end");
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(Spawned(), 0);
    }
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "gives no flight time"));
}

TEST_F(Bullets, TheFinalFrameOvershootsNoFurtherThanTheEndPoint) {
    ArenaSLGBullet bullet;
    bullet.Init(Data({0, 0, 0}, {0, 0, 10}, 10));
    SceneObject* go = bullet.m_Go.Get();
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(Frame(bullet, 0.6f));
    ExpectNear(go->transform().position(), {0, 0, 6});
    // The elapsed time is now 1.5 of 1 second. Unclamped, the bullet would be at z 15; it has to
    // stop at 10.
    EXPECT_TRUE(Frame(bullet, 0.9f));
    ExpectNear(go->transform().localPosition(), Vector3{0, 0, 10} - kArena, "clamped at the end");
    // The object waits in the pool; the next bullets reuse the pool's copies, none is made.
    const auto* entry = pool()->GetPrefabPool("FX_Gongjian");
    EXPECT_EQ(entry->totalCount(), 2);
    ArenaSLGBullet next, other;
    next.Init(Data({0, 0, 0}, {5, 0, 0}, 10));
    other.Init(Data({0, 0, 0}, {5, 0, 0}, 10));
    // Which copy the pool hands out first is left open. With only two copies and both in flight,
    // one of them must be the object used before.
    EXPECT_TRUE(next.m_Go.Get() == go || other.m_Go.Get() == go);
    EXPECT_EQ(entry->totalCount(), 2);
}

}  // namespace
