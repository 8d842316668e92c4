// The scripts' side of the marches, the fog of war and the city walker, in real Lua: the
// callbacks the scripts set are the ones the host reaches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FogTestSupport.h"
#include "LuaGlobal.h"
#include "core/CSBehaviour.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/render/RenderTexturePool.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/map/MapCamera.h"
#include "world/units/CityMapFarmer.h"
#include "world/units/WorldMapTeamManager.h"
#include "world/units/WorldUnitBindings_lua.h"

using platform::engine::SceneObject;

namespace {

// Runs the scripts in a real Lua environment on top of the fog fixture's engine. A script
// publishes its results as globals, which C++ then reads, and objects made in C++ reach the script
// the same way.
struct WorldUnitBindings : ::testing::Test {
    // Declared first and so destroyed last: the engine and the fog material outlive the script
    // environment.
    kdvtest::FogFixture fog;
    std::unique_ptr<platform::script::ScriptEnv> env;
    Game::MapCamera* rig = nullptr;

    WorldUnitBindings() {
        CSEventManager::ResetForTest();
        // Registration comes before the environment that is to offer the Game types is built.
        Game::RegisterWorldUnitBindings();
        env = std::make_unique<platform::script::ScriptEnv>();
        // A rig without a camera keeps the view area the test gives it.
        rig = SceneObject::Create("MapRig")->AddComponent<Game::MapCamera>();
        rig->mapAreaBounds = platform::engine::Bounds({0, 0, 0}, {20, 20, 0});
        Game::WorldMapTeamManager::Instance()->ReleaseAll();
        env->SetGlobal("rig", rig);
    }
    ~WorldUnitBindings() override {
        Game::WorldMapTeamManager::Instance()->ReleaseAll();  // the level callbacks die with their state
        // Closed by hand so that the Lua state is gone before the event manager is reset and the
        // engine shuts down.
        env.reset();
        CSEventManager::ResetForTest();
    }
    // Reads the value as it is at the time of the call. A global such as n is a snapshot, so a
    // test must run the script line again before it can see a newer count.
    template <class T>
    T Global(const char* name) {
        return kdvtest::LuaGlobal<T>(*env, name);
    }
    // Makes one scene object known to both sides: the script finds it under the global name, and
    // C++ keeps the returned pointer for its checks.
    SceneObject* Object(const char* global, const char* name) {
        SceneObject* o = SceneObject::Create(name);
        env->SetGlobal(global, o);
        return o;
    }
    void Frames(int n, double dt = 1.0 / 60.0) { fog.fx.Step(n, dt); }
};

// Covers both creation calls, each of which returns the march and its id as two Lua results. The
// second march has no model, starts where it ends and is not counted, yet it must get its level
// like the first.
TEST_F(WorldUnitBindings, MarchesCreatedByScriptsReportTheirLevelChanges) {
    Object("team", "Team");
    SceneObject* model = Object("model", "Model");
    Object("other", "Other");
    // The callbacks append to Lua tables, so both the number of calls and their order can be
    // checked later.
    env->DoString(R"(
        levels, otherLevels = {}, {}
        local manager = Game.WorldMapTeamManager.Instance
        manager.BatchCheckLimit = 10
        limit = manager.BatchCheckLimit
        local now = 0
        march, id = manager:CreateMapTeam(rig, team, model, 0, 0, 8, 6, now + 100, 100,
            function(level) levels[#levels + 1] = level end, true)
        second, secondId = manager:CreateMapTeam_1_55_00(rig, other, nil, 2, 2, 2, 2, now + 100, 100,
            function(level) otherLevels[#otherLevels + 1] = level end, true, false)
        firstId, counted = march.Id, second.IsEnableShowCount
        all, waiting = Game.WorldMapTeamShowLevel.All, Game.WorldMapTeamShowLevel.WaitReleaseTeamModel
    )",
                  "marches");
    EXPECT_EQ(Global<int>("limit"), 10);
    EXPECT_EQ(Global<int>("id"), 1);
    EXPECT_EQ(Global<int>("firstId"), 1);
    EXPECT_EQ(Global<int>("secondId"), 2);
    EXPECT_FALSE(Global<bool>("counted"));
    EXPECT_EQ(Global<int>("all"), 2);
    EXPECT_EQ(Global<int>("waiting"), 1);
    // The model is turned to face along the march: from (0, 0) to (8, 6) the direction is (0.8, 0,
    // 0.6), and that is where its forward axis must point.
    EXPECT_NEAR(glm::length(model->transform().localRotation() * platform::engine::Vector3(0, 0, 1) -
                            platform::engine::Vector3(0.8f, 0, 0.6f)),
                0, 1e-4);

    Frames(2);  // one level change per frame
    env->DoString("n, first = #levels, levels[1]; on = march.IsShow; m, otherFirst = #otherLevels, otherLevels[1]");
    EXPECT_EQ(Global<int>("n"), 1);
    EXPECT_EQ(Global<int>("first"), 2);
    EXPECT_TRUE(Global<bool>("on"));
    EXPECT_EQ(Global<int>("m"), 1);
    EXPECT_EQ(Global<int>("otherFirst"), 2);

    // Taken out of use, the march is hidden at once without a call, released with 0 after 5 s.
    env->DoString("march.IsActive = false");
    Frames(1);
    EXPECT_FALSE(Global<SceneObject*>("team")->activeSelf());
    env->DoString("n = #levels");
    EXPECT_EQ(Global<int>("n"), 1);
    // 310 frames are about 5.17 s, just over the 5 s wait.
    Frames(60 * 5 + 10);
    env->DoString("n, last = #levels, levels[#levels]");
    EXPECT_EQ(Global<int>("n"), 2);
    EXPECT_EQ(Global<int>("last"), 0);

    // Position and direction remain readable from Lua after the march has been released for
    // display, because the march itself is still in the manager.
    env->DoString(R"(
        Game.WorldMapTeamManager.Instance:RemoveMapTeam(secondId)
        local t = march.TeamPosition
        px, pz, dx = t.x, t.z, march.TeamDirection.x
    )");
    // No frame has run since the removal, so the entry must leave the map during the call itself.
    EXPECT_EQ(Game::WorldMapTeamManager::Instance()->mMapTeamMap.count(2), 0u);
    EXPECT_NEAR(Global<double>("dx"), 0.8, 1e-5);
}

// The callback calls ReleaseAll while the manager is in the middle of its pass and is reporting on
// one of the marches being removed. After the callback returns, the pass must not go on with
// marches from before.
TEST_F(WorldUnitBindings, ReleaseFromALevelCallbackEndsThePassSafely) {
    Object("a", "A");
    Object("b", "B");
    env->DoString(R"(
        released = 0
        local manager = Game.WorldMapTeamManager.Instance
        local function onLevel(level)
            if level == Game.WorldMapTeamShowLevel.None then
                released = released + 1
                Game.WorldMapTeamManager.Instance:ReleaseAll()
            end
        end
        first = manager:CreateMapTeam(rig, a, nil, 0, 0, 1, 1, 100, 100, onLevel, true)
        second = manager:CreateMapTeam(rig, b, nil, 1, 1, 0, 0, 100, 100, onLevel, true)
    )");
    // Gives both marches time to be shown first, at one level change per frame; only a shown march
    // goes through the wait and ends with None.
    Frames(3);
    env->DoString("first.IsActive = false; second.IsActive = false");
    // 6 s take both marches past the 5 s wait, so the second would also report if it were still
    // being tested.
    Frames(60 * 6);
    // The first release empties the manager; the second march is never tested again.
    EXPECT_EQ(Global<int>("released"), 1);
    EXPECT_TRUE(Game::WorldMapTeamManager::Instance()->mMapTeamMap.empty());
    // The emptied manager must keep running through later frames.
    EXPECT_NO_THROW(Frames(3));
}

// A march made with New belongs to the script and not to the manager, so nothing moves or updates
// it except the script's own calls. Its id is the 7 passed in, not one the manager hands out.
TEST_F(WorldUnitBindings, ScriptKeptMarchRecordMovesAndChangesLevel) {
    Object("team", "Team");
    env->DoString(R"(
        calls = {}
        march = Game.WorldMapTeam.New()
        march:InitMapTeam(7, rig, team, nil, 0, 0, 10, 0, 10, 10, function(l) calls[#calls + 1] = l end, true)
        march:Update(true)
        shown = march.IsShow
        changed = march:UpdateMapTeamShow(Game.WorldMapTeamShowLevel.HideDragon)
        again = march:UpdateMapTeamShow(Game.WorldMapTeamShowLevel.HideDragon)
        march:HideTeam()
        id, n, first = march.Id, #calls, calls[1]
    )");
    EXPECT_TRUE(Global<bool>("shown"));
    // UpdateMapTeamShow returns true only when the level changes. Repeating HideDragon gives false
    // and no second callback.
    EXPECT_TRUE(Global<bool>("changed"));
    EXPECT_FALSE(Global<bool>("again"));
    EXPECT_EQ(Global<int>("id"), 7);
    // Neither Update, which shows the march, nor HideTeam calls back, so the single entry is
    // HideDragon, 5.
    EXPECT_EQ(Global<int>("n"), 1);
    EXPECT_EQ(Global<int>("first"), 5);
    EXPECT_FALSE(Global<SceneObject*>("team")->activeSelf());
    // A wrong argument reaches the script as an error, not a crash.
    EXPECT_THROW(env->DoString("march:InitMapTeam('x')"), platform::script::LuaError);
}

// Takes one fog object through its whole life from Lua: set up, edit cells, draw, replace the
// buffer, release. Lua tables start at 1, so cell (3, 2) with index 23 is cells[24].
TEST_F(WorldUnitBindings, FogIsSetUpLockedAndDrawnFromScripts) {
    // The number of textures on loan is noted at the start, so the final check holds even if
    // something else already has some.
    const int lent = platform::engine::RenderTexturePool::activeCount();
    env->DoString(R"(
        fog = Game.FogOfWar.New()
        fog:InitMap(10, 6, 4, 2)
        fog:UnlockFog(0, 0)
        local cells = fog.colorBuffer
        count, cornerA, centreA = #cells, cells[1].a, cells[fog:Index(3, 2) + 1].a
        outside = fog:Index(-1, 0)
        okLock, lockError = pcall(fog.LockFog, fog, 10, 0)
        fog.blurMat:SetFloat("_LerpRate", 0.25)
        rate = fog.blurMat:GetFloat("_LerpRate")
        materialName = fog.blurMat.name
        fog:UpdateFog(false, 0)
        width, height = fog.fogTexture.width, fog.fogTexture.height
        cells[1].a = 255
        fog.colorBuffer = cells
        afterReplace = fog.colorBuffer[1].a
        okBad = pcall(function() fog.colorBuffer = {{r = 0, g = 0, b = 0, a = 300}} end)
        keptCount = #fog.colorBuffer
        fog:UpdateFog(true, 0.05)
    )",
                  "fog");
    EXPECT_EQ(Global<int>("count"), 60);
    EXPECT_EQ(Global<int>("cornerA"), 0);
    EXPECT_EQ(Global<int>("centreA"), 235);
    EXPECT_EQ(Global<int>("outside"), -1);
    // The out_of_range thrown by LockFog arrives in Lua as an ordinary error that pcall catches,
    // with its message intact.
    EXPECT_FALSE(Global<bool>("okLock"));
    EXPECT_NE(Global<std::string>("lockError").find("outside the map"), std::string::npos);
    EXPECT_FLOAT_EQ(Global<float>("rate"), 0.25f);
    EXPECT_EQ(Global<std::string>("materialName"), Game::FogOfWar::kMaterialName);
    EXPECT_EQ(Global<int>("width"), 10);
    EXPECT_EQ(Global<int>("height"), 6);
    // The edited table takes effect through assignment: the corner unlocked to 0 reads 255
    // afterwards.
    EXPECT_EQ(Global<int>("afterReplace"), 255);
    // An alpha of 300 does not fit the 0 to 255 range of a colour byte. The assignment fails as a
    // whole, and the buffer keeps its 60 cells.
    EXPECT_FALSE(Global<bool>("okBad"));
    EXPECT_EQ(Global<int>("keptCount"), 60);
    // The shared material asset keeps its own value: the fog draws with a copy.
    EXPECT_FLOAT_EQ(fog.material->floats.at("_LerpRate"), 0.5f);
    // 60 frames of 0.05 s are 3 s, which lets the update started with true and 0.05 run before the
    // release.
    Frames(60, 0.05);
    env->DoString("fog:Release(); released = fog.fogTexture == nil; ok = pcall(fog.UpdateFog, fog, false, 0)");
    EXPECT_TRUE(Global<bool>("released"));
    // After Release an update must fail with an error that the script can catch.
    EXPECT_FALSE(Global<bool>("ok"));
    EXPECT_EQ(platform::engine::RenderTexturePool::activeCount(), lent);
}

// Paths arrive as plain Lua tables with x and y fields. The walker has to turn them into
// positions, walk them and call the Lua function once at the goal.
TEST_F(WorldUnitBindings, WalkerPathFromLocationTablesEndsInTheScriptsCallback) {
    SceneObject::Create("FrameEvents")->AddComponent<CSBehaviour>();  // raises the per-frame event
    SceneObject* city = SceneObject::Create("City");
    SceneObject* walker = SceneObject::Create("Farmer");
    walker->transform().SetParent(&city->transform(), false);
    auto* farmer = walker->AddComponent<Game::CityMapFarmer>();
    env->SetGlobal("farmer", farmer);
    env->DoString(R"(
        ends = 0
        farmer:Init(2, 1, 10, 20)
        farmer:SetPath({{x = 0, y = 0}, {x = 2, y = 0}, {x = 3, y = 1}}, function() ends = ends + 1 end, false)
    )");
    // Tile row 1 lies half a unit down, the same placing as for paths given by C++ locations.
    EXPECT_FLOAT_EQ(farmer->path[2].y, -0.5f);
    // 2 s are ample for the roughly 3.1 units of this path, so the walker stands on its last point
    // afterwards.
    Frames(120);
    EXPECT_EQ(Global<int>("ends"), 1);
    EXPECT_NEAR(walker->transform().localPosition().x, 3, 1e-4);
    EXPECT_NEAR(walker->transform().localPosition().y, -0.5, 1e-4);

    // In badPath the second entry is a number instead of a table. Both faulty calls must come back
    // as Lua errors.
    env->DoString(R"(
        farmer:SetPath({{x = 0, y = 0}, {x = 40, y = 0}}, function() ends = ends + 1 end, false)
        farmer:BreakRun()
        badPath = pcall(farmer.SetPath, farmer, {{x = 1, y = 1}, 5}, nil, false)
        badRun = pcall(farmer.SetPath, farmer, {{x = 1, y = 1}, {x = 2, y = 2}}, nil, true)
    )");
    Frames(30);
    EXPECT_EQ(Global<int>("ends"), 1);  // broken off: no call
    EXPECT_FALSE(Global<bool>("badPath"));
    EXPECT_FALSE(Global<bool>("badRun"));  // the line template is missing here
    // A SetPath that fails must not leave the walker set to move.
    EXPECT_FALSE(farmer->canMove);
}

}  // namespace
