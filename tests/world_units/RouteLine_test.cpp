// The running walker's route line from the template cache: from the goal back to the walker,
// one point fewer at each reached point, gone when the run ends or breaks off.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "TileLocation.h"
#include "assets/AssetManager.h"
#include "core/CSBehaviour.h"
#include "core/events/CSEventManager.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "world/map/Location.h"
#include "world/units/CityMapFarmer.h"

using Game::CityMapFarmer;
using platform::engine::LineRenderer;
using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

using kdvtest::TileLocation;

// Sets up a walker under a city object, with the line template already in the cache and a
// CSBehaviour in the scene to raise the frame events the walker moves by. The tests count finished
// runs in ends and look at the line through farmer->line.
struct RouteLine : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* city = nullptr;
    CityMapFarmer* farmer = nullptr;
    std::vector<TileLocation> tiles;
    int ends = 0;

    RouteLine() {
        CSEventManager::ResetForTest();
        KDV::Asset::AssetManager::ResetForTests();
        // The template holds only a name, so the LineRenderer that the tests read does not come
        // from it.
        auto tree = platform::engine::Template::Parse(R"({"name": "Line"})", "Line");
        KDV::Asset::AssetManager::Prefab().GetData(CityMapFarmer::kLineTemplate)->asset =
            std::make_shared<platform::bundles::TemplateAsset>(CityMapFarmer::kLineTemplate, tree);
        SceneObject::Create("FrameEvents")->AddComponent<CSBehaviour>();
        city = SceneObject::Create("City");
        SceneObject* walker = SceneObject::Create("Farmer");
        walker->transform().SetParent(&city->transform(), false);
        farmer = walker->AddComponent<CityMapFarmer>();
        // With 2 and 1 as the first two arguments, tile (3, 1) lies at local (3, -0.5): rows go
        // downwards by half a unit.
        farmer->Init(2, 1, 1, 4);
    }
    ~RouteLine() override {
        KDV::Asset::AssetManager::ResetForTests();
        CSEventManager::ResetForTest();
    }
    void Run(std::vector<TileLocation> path) {
        // SetPath gets pointers into this member, so it is filled completely before any address is
        // taken, and it outlives the call.
        tiles = std::move(path);
        std::vector<const Game::Location*> refs;
        for (const TileLocation& t : tiles) refs.push_back(&t);
        farmer->SetPath(
            refs, [this] { ++ends; }, true);
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
};

TEST_F(RouteLine, RunsFromTheGoalBackAndShrinksBehindTheWalker) {
    Run({{0, 0}, {2, 0}, {3, 1}});
    LineRenderer* line = farmer->line.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(farmer->showLine);
    // The line hangs under the city and not under the walker, so its points stay put while the
    // walker moves.
    EXPECT_EQ(line->sceneObject()->transform().parent(), &city->transform());
    ASSERT_EQ(line->positionCount(), 3);
    // Points are stored in reverse, goal first, so the stretch already walked can be dropped from
    // the end of the list without shifting the others.
    ExpectNear(line->GetPosition(0), {3, -0.5f, 0});
    ExpectNear(line->GetPosition(1), {2, 0, 0});
    ExpectNear(line->GetPosition(2), {0, 0, 0});

    fx.Step();  // already at path[0]; path[1] is 2 units away at 4 units a second
    EXPECT_EQ(line->positionCount(), 3);
    // At 60 frames a second, 40 frames cover about 2.7 units: past the point at 2, but short of
    // the goal, which is another 1.12 units on.
    fx.Step(40);
    EXPECT_EQ(farmer->pathIndex, 2);
    EXPECT_EQ(line->positionCount(), 2);  // the stretch walked is gone
    ExpectNear(line->GetPosition(0), {3, -0.5f, 0});

    fx.Step(40);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(farmer->line.Get());
    EXPECT_FALSE(farmer->showLine);
    // The search by name waits for a further frame, so a removal that only takes effect at the end
    // of a frame counts as well.
    fx.Step();
    EXPECT_EQ(SceneObject::Find("Line"), nullptr);
}

// Covers the ways a line can lose its run before the goal: a second SetPath, BreakRun and the
// walker's destruction.
TEST_F(RouteLine, NewRunOrBreakOrDestroyLeavesNoLineBehind) {
    Run({{0, 0}, {40, 0}});
    // This reference turns false once the line it points to is destroyed, which shows that the old
    // line went away and was not reused.
    const platform::engine::Ref<LineRenderer> first = farmer->line;
    ASSERT_TRUE(first);
    Run({{0, 0}, {0, 40}, {2, 40}});  // the first line makes way
    fx.Step();
    EXPECT_FALSE(first);
    ASSERT_NE(farmer->line.Get(), nullptr);
    EXPECT_EQ(farmer->line->positionCount(), 3);

    farmer->BreakRun();
    fx.Step(10);
    EXPECT_EQ(SceneObject::Find("Line"), nullptr);
    // Neither the replaced run nor the broken one may report an end.
    EXPECT_EQ(ends, 0);

    Run({{0, 0}, {40, 0}});
    // Destroying the walker does not take the line along by itself, since the line is the city's
    // child; the walker has to remove it.
    SceneObject::Destroy(farmer->sceneObject());
    fx.Step(2);
    EXPECT_EQ(SceneObject::Find("Line"), nullptr);
}

}  // namespace
