/*
 * Tests PoolManager, which keeps named pools of copies made from template objects. CreatePool
 * registers a template and preloads copies, Spawn hands out a free copy or makes another, and
 * Despawn switches a copy off for reuse. Pools are found by name and copies by the template's
 * name, here "Bullet". The remaining tests cover unknown names, objects that belong to no pool,
 * removal of a pool and limits on the number of copies.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Debuger.h"
#include "core/PoolManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SpawnPool.h"

using platform::engine::LogType;
using platform::engine::PrefabPool;
using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {

struct Pools : ::testing::Test {
    kdvtest::EngineFixture fx;
    PoolManager* manager = nullptr;
    SceneObject* bullet = nullptr;

    void SetUp() override {
        PoolManager::ResetForTests();
        Debuger::SetLogLevel(7);
        manager = PoolManager::Instance();
        bullet = SceneObject::Create("Bullet");
        // The template is off, so an active copy shows that spawning switches it on.
        bullet->SetActive(false);
    }
    void TearDown() override { PoolManager::ResetForTests(); }
    // The amount has to be set before CreatePool, which makes the copies. The shared pointer lets
    // a test change the same description later.
    std::shared_ptr<PrefabPool> Description(SceneObject* templ, int preload) {
        auto d = std::make_shared<PrefabPool>(templ);
        d->preloadAmount = preload;
        return d;
    }
};

TEST_F(Pools, CreatePoolPreloadsUnderTheManagerAndSpawnReusesCopies) {
    manager->CreatePool("fx", Description(bullet, 2));
    // False asks for a lookup only: an unknown name gives null and creates no pool.
    auto* pool = manager->Get("fx", false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->sceneObject()->name(), "fx");
    EXPECT_EQ(pool->transform().parent(), &manager->transform());
    EXPECT_EQ(pool->transform().childCount(), 2);
    EXPECT_TRUE(manager->HasPool("fx", "Bullet"));
    EXPECT_FALSE(manager->HasPool("fx", "Arrow"));
    EXPECT_FALSE(manager->HasPool("none", "Bullet"));

    // A second description for the same template changes nothing.
    manager->CreatePool("fx", Description(bullet, 5));
    EXPECT_EQ(pool->perPrefabPoolOptions.size(), 1u);
    EXPECT_EQ(pool->transform().childCount(), 2);

    auto* a = manager->Spawn("fx", "Bullet");
    auto* b = manager->Spawn("fx", "Bullet");
    // The two preloaded copies are already in use, so this spawn makes a third, which also becomes
    // a child of the pool.
    auto* c = manager->Spawn("fx", "Bullet");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->sceneObject()->activeSelf());
    EXPECT_EQ(pool->transform().childCount(), 3);
    manager->Despawn("fx", a);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    // The other two are still out, so the only free copy must come back and no fourth is made.
    EXPECT_EQ(manager->Spawn("fx", "Bullet"), a);
    manager->DespawnAll("fx");
    for (auto* t : {a, b, c}) EXPECT_FALSE(t->sceneObject()->activeSelf());
}

TEST_F(Pools, SpawnWithAnUnknownPoolNameMakesAnEmptyPoolFirst) {
    EXPECT_EQ(manager->Get("new", false), nullptr);
    // The pool is created, but it has no template called "Bullet", so the result is null and an
    // error is logged.
    EXPECT_EQ(manager->Spawn("new", "Bullet"), nullptr);
    auto* pool = manager->Get("new", false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->transform().childCount(), 0);
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "new"));
}

TEST_F(Pools, DespawnOutsideItsPoolIsRefusedOrDestroys) {
    manager->CreatePool("fx", Description(bullet, 0));
    SceneObject* stranger = SceneObject::Create("Stranger");
    // The pool exists but did not make this object, so the call logs an error and leaves it as it
    // was.
    manager->Despawn("fx", &stranger->transform());
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "实例Despawn失败：fx Stranger"));
    EXPECT_TRUE(stranger->activeSelf());

    manager->Despawn("fx", nullptr);
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "实例Despawn失败,实例为Null：fx"));

    Ref<SceneObject> ref(stranger);
    // With no pool of that name the object is destroyed, and no pool is created for it, unlike
    // with Spawn.
    manager->Despawn("nowhere", &stranger->transform());
    fx.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(manager->Get("nowhere", false), nullptr);
}

TEST_F(Pools, DestroyPoolRemovesItsCopiesAndItsName) {
    manager->CreatePool("fx", Description(bullet, 1));
    // References taken beforehand turn empty once their objects are gone, which a plain pointer
    // could not show.
    Ref<SceneObject> spawned(manager->Spawn("fx", "Bullet")->sceneObject());
    Ref<SceneObject> poolObj(manager->Get("fx", false)->sceneObject());
    manager->DestroyPool("fx");
    // The name is released at once; the objects are checked only after a step.
    EXPECT_EQ(manager->Get("fx", false), nullptr);
    fx.Step();
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(poolObj);
    // The template belongs to the caller and outlives the pool.
    EXPECT_TRUE(bullet != nullptr && !bullet->IsDestroyed());
    manager->DestroyPool("fx");  // gone: nothing
}

TEST_F(Pools, ALimitedTemplateRefusesOrRecyclesTheOldest) {
    auto d = Description(bullet, 0);
    d->limitInstances = true;
    d->limitAmount = 2;
    manager->CreatePool("capped", d);
    auto* first = manager->Spawn("capped", "Bullet");
    manager->Spawn("capped", "Bullet");
    // Both allowed copies are out, so the third request is refused with null.
    EXPECT_EQ(manager->Spawn("capped", "Bullet"), nullptr);
    // The pool uses this same description object, so the change applies without creating the pool
    // again.
    d->limitFIFO = true;
    // Now the copy that has been out longest is taken back and handed out again.
    EXPECT_EQ(manager->Spawn("capped", "Bullet"), first);
}

}  // namespace
