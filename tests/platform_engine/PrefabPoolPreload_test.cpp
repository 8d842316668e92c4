// A template pool's preload spread over frames: the first share at once, the rest frame by
// frame, never past the target; and all at once when not spread.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "platform/engine/scene/PrefabPool.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SpawnPool.h"

using platform::engine::PrefabPool;
using platform::engine::SceneObject;
using platform::engine::SpawnPool;

namespace {

// Members are initialised in the order declared, so the engine has to come first: the pool and the
// template are created in its scene.
struct SpreadPreload : ::testing::Test {
    kdvtest::EngineFixture fx;
    SpawnPool* pool = SceneObject::Create("Pool")->AddComponent<SpawnPool>("Pool");
    SceneObject* prefab = SceneObject::Create("Bolt");

    // Only prepares the settings. No copies are made until CreatePrefabPool receives the entry.
    std::shared_ptr<PrefabPool> Entry(int amount, bool spread, int frames) {
        auto p = std::make_shared<PrefabPool>(prefab);
        p->preloadAmount = amount;
        p->preloadTime = spread;
        p->preloadFrames = frames;
        return p;
    }
};

}  // namespace

TEST_F(SpreadPreload, CopiesArriveOverTheFramesAsked) {
    struct Case {
        int amount, frames;
        std::vector<int> counts;  // after the call, then after each frame
    };
    // A share is the amount divided by the frames, rounded up, and the last one is cut to what is
    // left: 7 over 3 frames arrives as 3, 3 and 1. The repeated final counts check that a further
    // frame adds nothing.
    const Case cases[] = {{24, 2, {12, 24, 24}}, {5, 2, {3, 5, 5}}, {7, 3, {3, 6, 7}}, {0, 2, {0, 0}}};
    for (const auto& c : cases) {
        SceneObject* holder = SceneObject::Create("P");
        auto* p = holder->AddComponent<SpawnPool>("P");
        auto entry = Entry(c.amount, true, c.frames);
        ASSERT_TRUE(p->CreatePrefabPool(entry));
        // No frame has run yet, so the first share was made within the call.
        EXPECT_EQ(entry->totalCount(), c.counts[0]) << c.amount << "/" << c.frames;
        for (size_t i = 1; i < c.counts.size(); ++i) {
            fx.Step();
            EXPECT_EQ(entry->totalCount(), c.counts[i]) << c.amount << "/" << c.frames << " frame " << i;
        }
        // Preloaded copies all wait in the despawned list, ready for use.
        EXPECT_EQ(entry->despawned().size(), static_cast<size_t>(c.amount));
    }
}

TEST_F(SpreadPreload, WithoutSpreadEverythingAtOnceAndAGonePoolStops) {
    // With spreading off, the frame count of 2 has no effect.
    auto all = Entry(6, false, 2);
    ASSERT_TRUE(pool->CreatePrefabPool(all));
    EXPECT_EQ(all->totalCount(), 6);

    SceneObject* holder = SceneObject::Create("Gone");
    auto* gone = holder->AddComponent<SpawnPool>("Gone");
    auto entry = std::make_shared<PrefabPool>(SceneObject::Create("Arrow"));
    entry->preloadAmount = 10;
    entry->preloadTime = true;
    entry->preloadFrames = 5;
    ASSERT_TRUE(gone->CreatePrefabPool(entry));
    // 10 copies over 5 frames make shares of 2.
    EXPECT_EQ(entry->totalCount(), 2);
    // Destruction waits for the end of the frame, so one more share may still arrive: 2 + 2 = 4 at
    // most. A preload that kept running would reach 8 after three frames. The test's own pointer
    // keeps the entry readable once the pool is gone.
    SceneObject::Destroy(holder);
    fx.Step(3);
    EXPECT_LE(entry->totalCount(), 4) << "the preload stops with its pool";
}
