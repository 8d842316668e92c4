/*
 * Walks a farmer over tile paths and checks its position, its path state and its end callback
 * after a known number of frames. SetPath turns tiles into local points, and the per-frame event
 * raised by the CSBehaviour object then moves the farmer from point to point. A walk may end by
 * arriving, be broken off, be followed by another from its own callback, or fail before it starts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TestSupport.h"
#include "TileLocation.h"
#include "core/CSBehaviour.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/Location.h"
#include "world/units/CityMapFarmer.h"

using Game::CityMapFarmer;
using platform::engine::SceneObject;

namespace {

using kdvtest::TileLocation;

struct FarmerFixture : ::testing::Test {
    kdvtest::EngineFixture fx;
    CityMapFarmer* farmer = nullptr;
    std::vector<TileLocation> tiles;
    int ends = 0;

    FarmerFixture() {
        // The event manager is static and outlives a test, so it is reset here and in the
        // destructor to keep one test's listeners out of the next.
        CSEventManager::ResetForTest();
        SceneObject::Create("FrameEvents")->AddComponent<CSBehaviour>();  // raises the per-frame event
        SceneObject* city = SceneObject::Create("City");
        SceneObject* walker = SceneObject::Create("Farmer");
        walker->transform().SetParent(&city->transform(), false);
        farmer = walker->AddComponent<CityMapFarmer>();
        farmer->Init(2, 1, 1, 4);
    }
    ~FarmerFixture() override { CSEventManager::ResetForTest(); }

    void Walk(std::vector<TileLocation> path, bool isRun = false) {
        // The pointers collected below refer to elements of tiles, so the path is moved into the
        // member first and must not be resized while they are in use.
        tiles = std::move(path);
        std::vector<const Game::Location*> refs;
        for (const auto& t : tiles) refs.push_back(&t);
        farmer->SetPath(
            refs, [this] { ++ends; }, isRun);
    }
};

TEST_F(FarmerFixture, WalksTheTilePathAtWalkingSpeedAndCallsTheEndOnce) {
    Walk({{0, 0}, {2, 0}, {3, 1}});
    ASSERT_EQ(farmer->path.size(), 3u);
    EXPECT_EQ(farmer->path[1], (platform::engine::Vector2{2, 0}));
    // One tile row lowers y by half a unit, so tile (3, 1) becomes the point (3, -0.5).
    EXPECT_EQ(farmer->path[2], (platform::engine::Vector2{3, -0.5f}));
    EXPECT_EQ(farmer->moveSpeedTemp, 1);
    fx.Step(60);  // one second at 1 unit/s: half way to (2, 0)
    EXPECT_NEAR(farmer->transform().localPosition().x, 1, 0.05);
    EXPECT_EQ(farmer->pathIndex, 1);
    // About 1 + 1.12 units remain, a little over two seconds at this speed; 240 frames give four.
    fx.Step(240);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(farmer->canMove);
    EXPECT_NEAR(farmer->transform().localPosition().x, 3, 0.1);
    EXPECT_NEAR(farmer->transform().localPosition().y, -0.5, 0.1);
    fx.Step(10);
    EXPECT_EQ(ends, 1);
}

TEST_F(FarmerFixture, ShortPathEndsNextFrameAndBreakRunSkipsTheCallback) {
    // A single tile leaves no stretch to walk, so the end is called on the next frame.
    Walk({{4, 4}});
    fx.Step();
    EXPECT_EQ(ends, 1);
    Walk({{0, 0}, {20, 0}});
    fx.Step(5);
    farmer->BreakRun();
    const float x = farmer->transform().localPosition().x;
    fx.Step(30);
    // The count is still 1 from the single-tile walk, so the broken walk added nothing.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(farmer->transform().localPosition().x, x);
}

TEST_F(FarmerFixture, AWalkStartedFromTheEndCallbackGoesOn) {
    std::vector<TileLocation> second{{0, 0}, {4, 0}};
    int secondEnds = 0;
    tiles = {{0, 0}, {2, 0}};
    std::vector<const Game::Location*> refs;
    for (const auto& t : tiles) refs.push_back(&t);
    farmer->SetPath(
        refs,
        [&] {
            // The callback runs while the first walk is ending. If canMove were cleared after it,
            // the new walk would stop at once.
            ++ends;
            std::vector<const Game::Location*> next;
            for (const auto& t : second) next.push_back(&t);
            farmer->SetPath(
                next, [&] { ++secondEnds; }, false);
        },
        false);
    fx.Step(150);  // 2 units at 1 unit/s: the first walk is over
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(farmer->canMove) << "the walk begun by the callback is under way";
    fx.Step(60);
    // 210 frames are 3.5 s, so the second walk is about 1.5 s old and x is near 3.5. It goes on
    // from x = 2; a jump back to its first tile would give about 1.5.
    EXPECT_GT(farmer->transform().localPosition().x, 2.5f);
    fx.Step(180);
    EXPECT_EQ(secondEnds, 1);
    EXPECT_FALSE(farmer->canMove);
    EXPECT_NEAR(farmer->transform().localPosition().x, 4, 0.1);
}

TEST_F(FarmerFixture, RunWhoseLineTemplateIsMissingFailsBeforeTheWalk) {
    // Every asset category is present here, so the line loads synchronously.
    EXPECT_THROW(Walk({{0, 0}, {8, 0}}, true), std::runtime_error);
    // The exception left SetPath before the walk was switched on, so a second of frames must not
    // move the farmer or call the end.
    fx.Step(60);
    EXPECT_FALSE(farmer->canMove);
    EXPECT_FLOAT_EQ(farmer->transform().localPosition().x, 0);
    EXPECT_EQ(ends, 0);
    // The per-frame event goes on after the farmer is destroyed, so these frames show that no
    // handler of its own is left to fail.
    SceneObject::DestroyImmediate(farmer->sceneObject());
    EXPECT_NO_THROW(fx.Step(2));
}

}  // namespace
