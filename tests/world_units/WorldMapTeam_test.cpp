/*
 * Follows marches through WorldMapTeamManager, which moves them, counts those in view and derives
 * one show level for all of them from that count. The tests create marches through the fixture,
 * step frames, and compare the manager's and the marches' fields with the levels received by the
 * callbacks. The manager is one shared instance, so the fixture empties it before every test.
 * Results depend on the number of frames as well as on time, because level changes and view checks
 * are spread over frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/MapCamera.h"
#include "world/units/WorldMapTeamManager.h"

using namespace Game;
using platform::engine::SceneObject;
using platform::engine::Time;
using Level = WorldMapTeamShowLevel;

namespace {

struct TeamFixture : ::testing::Test {
    kdvtest::EngineFixture fx;
    MapCamera* rig = nullptr;
    WorldMapTeamManager* manager = nullptr;
    std::vector<int> calls;

    TeamFixture() {
        CSEventManager::ResetForTest();
        // A rig without a camera never recomputes its view area: the test sets it.
        rig = SceneObject::Create("MapRig")->AddComponent<MapCamera>();
        // The view spans -10 to 10 on both axes, so marches near the origin are in view until a
        // test moves these bounds.
        rig->mapAreaBounds = platform::engine::Bounds({0, 0, 0}, {20, 20, 0});
        manager = WorldMapTeamManager::Instance();
        // Also restarts the ids, which lets a test expect 1 for its first march.
        manager->ReleaseAll();
    }
    ~TeamFixture() override { CSEventManager::ResetForTest(); }

    // Starts a march that has its whole duration left, since the end time is the current unscaled
    // time plus the duration. Levels go to log if one is given, otherwise to calls. The callback
    // keeps the bare pointer, so log must outlive the frames in which the march can still report.
    WorldMapTeamManager::TeamPtr March(float sx, float sy, float ex, float ey, float duration, bool counted = true,
                                       std::vector<int>* log = nullptr) {
        int id = 0;
        SceneObject* root = SceneObject::Create("Team");
        SceneObject* model = SceneObject::Create("Model");
        model->transform().SetParent(&root->transform(), false);
        auto callback = [this, log](int level) { (log ? *log : calls).push_back(level); };
        return manager->CreateMapTeam_1_55_00(rig, root, model, sx, sy, ex, ey, Time::unscaledTime() + duration,
                                              duration, callback, true, counted, id);
    }
    void Frames(int n, double dt = 1.0 / 60.0) { fx.Step(n, dt); }
};

// The limits are inclusive: a count of exactly 20 still shows everything, and 21 is the first to
// hide the dragon.
TEST(WorldMapTeamLevels, CountChoosesLevelAtTheDefaultLimits) {
    const std::pair<int, Level> table[] = {{0, Level::All},
                                           {20, Level::All},
                                           {21, Level::HideDragon},
                                           {40, Level::HideDragon},
                                           {41, Level::HideHeroModel},
                                           {120, Level::HideHeroModel},
                                           {121, Level::HideTeamModel}};
    for (const auto& [count, level] : table)
        EXPECT_EQ(WorldMapTeamManager::LevelForCount(count, 20, 40, 120), level) << count;
}

// The second map coordinate becomes world z, so the end point (10, 4) is (10, 0, 4) and y stays 0.
TEST_F(TeamFixture, MarchMovesByTheUnscaledClockAndEndsAtItsEndPoint) {
    auto team = March(0, 0, 10, 4, 10);
    EXPECT_EQ(team->Id(), 1);
    EXPECT_NEAR(glm::length(team->TeamDirection() -
                            platform::engine::Vector3(10, 0, 4) / glm::length(platform::engine::Vector3(10, 0, 4))),
                0, 1e-5);
    Time::SetTimeScale(0.25f);  // marches ignore the time scale
    // Half of the 10 s gives (5, 2). By the scaled clock only 1.25 s would have passed, putting x
    // at 1.25.
    Frames(300, 1.0 / 60.0);    // 5 s
    EXPECT_NEAR(team->TeamPosition().x, 5, 0.05);
    EXPECT_NEAR(team->TeamPosition().z, 2, 0.05);
    EXPECT_FLOAT_EQ(team->TeamPosition().y, 0);
    EXPECT_NEAR(team->mTeamGameObject->transform().localPosition().x, 5, 0.05);
    // Another 6 s make 11 in all, and the position must stop at the end point instead of running
    // past it.
    Frames(360, 1.0 / 60.0);
    EXPECT_TRUE(team->IsOver());
    EXPECT_FLOAT_EQ(team->TeamPosition().x, 10);
    EXPECT_FLOAT_EQ(team->TeamPosition().z, 4);
    // The time scale is global state, so it is put back.
    Time::SetTimeScale(1);
}

// The count is complete before the first callback goes out, so no march is told All first and
// HideDragon afterwards.
TEST_F(TeamFixture, TwentyOneCountedMarchesHideTheDragonOneMarchPerFrame) {
    std::vector<WorldMapTeamManager::TeamPtr> teams;
    for (int i = 0; i < 21; ++i) teams.push_back(March(0, 0, 1, 1, 100));
    Frames(1);
    EXPECT_EQ(manager->mMapTeamShowLevel, Level::HideDragon);
    EXPECT_EQ(calls.size(), 1u);  // at most one level change per frame
    // The other 20 marches need one frame each; the few frames left over show that no march is
    // called twice.
    Frames(25);
    EXPECT_EQ(calls, std::vector<int>(21, static_cast<int>(Level::HideDragon)));
    for (const auto& t : teams) EXPECT_TRUE(t->mTeamGameObject->activeSelf());
}

// With 20 counted marches the level stays All; had the extra one counted, 21 would have hidden the
// dragon. It still appears in the show map and gets its own callback.
TEST_F(TeamFixture, UncountedMarchesGetTheLevelWithoutCounting) {
    std::vector<int> uncounted;
    for (int i = 0; i < 20; ++i) March(0, 0, 1, 1, 100);
    auto extra = March(0, 0, 1, 1, 100, false, &uncounted);
    Frames(30);
    EXPECT_EQ(manager->mMapTeamShowLevel, Level::All);
    EXPECT_EQ(uncounted, std::vector<int>{static_cast<int>(Level::All)});
    EXPECT_EQ(manager->mMapTeamShowMap.size(), 21u);
}

TEST_F(TeamFixture, MarchLeavingTheViewIsHiddenAtOnceAndReleasedAfterFiveSeconds) {
    // Over 1000 s the march hardly moves, so only the bounds decide whether it is in view.
    auto team = March(0, 0, 1, 0, 1000);
    Frames(2);
    ASSERT_EQ(calls, std::vector<int>{static_cast<int>(Level::All)});
    // The view now spans 90 to 110, far from the march.
    rig->mapAreaBounds = platform::engine::Bounds({100, 100, 0}, {20, 20, 0});
    Frames(1, 0.25);
    EXPECT_EQ(team->mMapTeamShowLevel, Level::WaitReleaseTeamModel);
    EXPECT_FALSE(team->mTeamGameObject->activeSelf());
    EXPECT_EQ(calls.size(), 1u);  // no callback while waiting
    // Steps of 0.25 add up without rounding, so the wait stands at exactly 5 s here. Release needs
    // more than that, and the next frame brings it to 5.25.
    Frames(20, 0.25);             // exactly 5 s added: still waiting
    EXPECT_EQ(team->mMapTeamShowLevel, Level::WaitReleaseTeamModel);
    Frames(1, 0.25);
    EXPECT_EQ(team->mMapTeamShowLevel, Level::None);
    // The release is reported to the callback as None, which is 0.
    EXPECT_EQ(calls.back(), 0);
    // Back in view: shown again.
    rig->mapAreaBounds = platform::engine::Bounds({0, 0, 0}, {20, 20, 0});
    Frames(1);
    EXPECT_EQ(team->mMapTeamShowLevel, Level::All);
    EXPECT_TRUE(team->mTeamGameObject->activeSelf());
}

// A pass over the marches may take several frames, with at most the batch limit tested in each.
// Removing a march midway makes the count gathered so far unreliable, so it is dropped while the
// pass goes on with the marches not yet tested.
TEST_F(TeamFixture, RemovingDuringASpreadPassRestartsTheCount) {
    manager->SetBatchCheckLimit(2);
    std::vector<WorldMapTeamManager::TeamPtr> teams;
    for (int i = 0; i < 4; ++i) teams.push_back(March(0, 0, 1, 1, 100));
    manager->SetWorldMapTeamLimitCountWithDragonLimit(1, 1, 1);  // 2 or more counted: HideTeamModel
    Frames(1);                                                   // first two tested
    EXPECT_TRUE(manager->mIsInChecking);
    EXPECT_EQ(manager->mTempTeamShowCount, 2);
    manager->RemoveMapTeam(teams[0]->Id());
    // Carrying on from the old count would give 2 + 2 = 4.
    Frames(1);  // the last two: the count starts again from 0
    EXPECT_FALSE(manager->mIsInChecking);
    EXPECT_EQ(manager->mTempTeamShowCount, 2);
    EXPECT_EQ(manager->mMapTeamShowMap.size(), 3u);
    EXPECT_FALSE(manager->mMapTeamShowMap.contains(teams[0]->Id()));
    manager->RemoveMapTeam(999);  // unknown id: only marked
    EXPECT_TRUE(manager->mRemoveTeamMap.contains(999));
}

// Initialising a running march again must not make it jump. The total time is stretched to fit the
// fraction left: 20 s remaining at 0.4 gives 20 / 0.4 = 50 s, whatever duration is passed, and x
// stays at 10 * (1 - 0.4) = 6.
TEST_F(TeamFixture, TakenUpAgainAMarchKeepsItsRemainingFraction) {
    auto team = March(0, 0, 10, 0, 10);
    Frames(360, 1.0 / 60.0);  // 6 s of 10: 40 % left
    ASSERT_NEAR(team->mRate, 0.4, 0.01);
    const float rate = team->mRate;
    const float now = Time::unscaledTime();
    team->InitMapTeam(team->Id(), rig, team->mTeamGameObject.Get(), nullptr, 0, 0, 10, 0, now + 20, 10, nullptr, false);
    EXPECT_NEAR(team->mRate, rate, 1e-5);
    EXPECT_NEAR(team->mTotalTime, 20 / rate, 1e-3);
    EXPECT_NEAR(team->TeamPosition().x, 6, 0.1);
}

// Both incomplete marches are accepted by CreateMapTeam and simply never enter the show map.
TEST_F(TeamFixture, MarchWithoutCameraOrRootIsNeverShownAndReleaseAllRestartsIds) {
    int id = 0;
    auto lost =
        manager->CreateMapTeam(nullptr, SceneObject::Create("T"), nullptr, 0, 0, 1, 1, 100, 100, nullptr, true, id);
    auto rootless = manager->CreateMapTeam(rig, nullptr, nullptr, 0, 0, 1, 1, 100, 100, nullptr, true, id);
    Frames(2);
    EXPECT_TRUE(manager->mMapTeamShowMap.empty());
    EXPECT_FALSE(lost->IsShow());
    manager->ReleaseAll();
    March(0, 0, 1, 1, 10);
    // Without the restart this would be the third id.
    EXPECT_EQ(manager->mMapTeamId, 1);
    EXPECT_NO_THROW(Frames(2));
    // A sound id never started: no pause or resume later.
    EXPECT_EQ(manager->mAudioId, 0u);
}

}  // namespace
