// The scripts' side of the map: the rig's members and callbacks, the helper's queries, taps on
// tiles and the location tables, in real Lua.
#include <memory>

#include "LuaGlobal.h"
#include "MapFixture.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/map/LuaLocation.h"
#include "world/map/MapInput.h"
#include "world/map/WorldMapBindings_lua.h"

namespace {

// Each test gets a fresh script environment on top of the map scene. The bindings are registered
// before the environment is built, and the scripts then find the Game tables without a further
// binding call.
struct WorldMapBindingsTest : kdvtest::MapFixture {
    std::unique_ptr<platform::script::ScriptEnv> env;

    void SetUp() override {
        Game::RegisterWorldMapBindings();
        env = std::make_unique<platform::script::ScriptEnv>();
    }
    void TearDown() override {
        // The callbacks the scripts set die with their state.
        if (auto* rig = Game::MapCamera::Instance()) rig->onCameraViewChanged = nullptr;
        // Goes after the callback is cleared: the rig belongs to the scene and outlives this
        // environment, so it must not keep a function from a closed Lua state.
        env.reset();
    }
    template <class T>
    T Global(const char* name) {
        return kdvtest::LuaGlobal<T>(*env, name);
    }
};

}  // namespace

TEST_F(WorldMapBindingsTest, ScriptsDriveTheRigAndHearItsCallbacks) {
    OrthographicRig(12.5f);
    // The script runs to its end before any frame does, so the values read right after it are the
    // immediate results of the calls. The limit is 1000 wide around the origin, so the move to x =
    // 4 stays well within it.
    env->DoString(R"(
        changes, stable = 0, false
        local rig = Game.MapCamera.Instance
        layer = LayerData.MapCollider
        rig.onCameraViewChanged = function() changes = changes + 1 end
        rig:SetMoveLimit({center = {x = 0, y = 0, z = 0}, size = {x = 1000, y = -1000, z = 0}},
                         Game.CameraAreaMoveLimitType.LimitCenter)
        rig:SetTileSize(2, 1)
        rig:InitAreaBounds()
        minX, maxX, minY, maxY = rig:GetAreaBounds()
        sMinX = rig:GetScreenBounds()
        rig:SetMovePosition({x = 4, y = 0}, true, true)
        rig:WaitStableState(function() stable = true end)
        rig.EnableMove = true
        moving = rig.EnableMove
        hasCamera = rig.camera ~= nil
        zoom = rig:GetZoomSize()
    )",
                  "rig");
    EXPECT_EQ(Global<int>("layer"), 8);
    // One report has arrived by the end of the script, before the glide has had a frame to run.
    EXPECT_EQ(Global<int>("changes"), 1);
    // At size 12.5 the view reaches 12.5 up and, as sMinX shows, 25 to the left. The area bounds
    // lie a tenth further out: 25 * 1.1 = 27.5 and 12.5 * 1.1 = 13.75.
    EXPECT_NEAR(Global<double>("minX"), -27.5, 1e-3);
    EXPECT_NEAR(Global<double>("maxY"), 13.75, 1e-3);
    EXPECT_NEAR(Global<double>("sMinX"), -25, 1e-3);
    EXPECT_TRUE(Global<bool>("moving"));
    EXPECT_TRUE(Global<bool>("hasCamera"));
    EXPECT_FLOAT_EQ(Global<float>("zoom"), 12.5f);
    env->DoString("Game.MapCamera.Instance:ForceMoveEnd()");
    // Stops on the first frame after the callback has run; the cap of 300 turns a rig that never
    // settles into a failed expectation instead of a hang.
    for (int i = 0; i < 300 && !Global<bool>("stable"); ++i) Frame({});
    EXPECT_TRUE(Global<bool>("stable"));
    // A report each time the glide has carried the view more than 1 unit from the last one.
    EXPECT_EQ(Global<int>("changes"), 4);
    env->DoString("stabled = Game.MapCamera.Instance.IsStabled");
    EXPECT_TRUE(Global<bool>("stabled"));
}

TEST_F(WorldMapBindingsTest, ScriptsQueryTheHelperAndHearTapsOnTiles) {
    Game::MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), Game::CameraAreaMoveLimitType::LimitCenter);
    rig->SetMovePosition({10, -5}, false, false);
    auto* input = SceneObject::Create("MapInput")->AddComponent<Game::MapInput>();
    input->camera = cam;
    env->SetGlobal("input", input);
    // Rig and input each hold their own tile size, so both are set, while InputRaycastLocation
    // takes it as arguments. The tap callback stores into globals because the test reads them back
    // by name.
    env->DoString(R"(
        Game.MapCamera.Instance:SetTileSize(2, 1)
        cx, cy = Game.MapHelper.GetCameraCenterLocation()
        px, py = Game.MapHelper.GetCameraCenterPosition()
        local loc = Game.MapHelper.InputRaycastLocation({x = 540, y = 250}, 2, 1)
        lx, ly = loc.x, loc.y
        inside = Game.MapHelper.IsIntersectCamera(10, -5, 1, 1, 0)
        outside = Game.MapHelper.IsIntersectCamera(100, -5, 1, 1, 0)
        input:SetTileSize(2, 1)
        input.onClickTile = function(x, y) tapX, tapY = x, y end
    )",
                  "helper");
    // For 2 by 1 tiles a location step is half a tile, with y counted downwards: x = 10 / 1 = 10
    // and y = 5 / 0.5 = 10.
    EXPECT_EQ(Global<int>("cx"), 10);
    EXPECT_EQ(Global<int>("cy"), 10);
    EXPECT_FLOAT_EQ(Global<float>("px"), 10);
    EXPECT_FLOAT_EQ(Global<float>("py"), -5);
    // The screen point lies 40 pixels right of the centre, which is 2 units here: world (12, -5)
    // gives location (12, 10).
    EXPECT_FLOAT_EQ(Global<float>("lx"), 12);
    EXPECT_FLOAT_EQ(Global<float>("ly"), 10);
    EXPECT_TRUE(Global<bool>("inside"));
    EXPECT_FALSE(Global<bool>("outside"));

    Frames(30);
    // Press and release share one point and are two frames apart, so this counts as a tap and not
    // as a drag.
    fx.engine->input().QueuePointerDown({520, 240});
    Frames(2);
    fx.engine->input().QueuePointerUp({520, 240});
    Frame({});
    // The point is 20 pixels right of and 10 below the centre: world (11, -5.5), so 11 / 1 = 11
    // and 5.5 / 0.5 = 11.
    EXPECT_FLOAT_EQ(Global<float>("tapX"), 11);
    EXPECT_FLOAT_EQ(Global<float>("tapY"), 11);
    // TearDown clears only the rig's callback, so the input's Lua function has to be released
    // here, before the environment goes.
    input->onClickTile = nullptr;
}

TEST_F(WorldMapBindingsTest, ScriptLocationTablesReadAndWriteThroughTheAdapter) {
    // The second table has text that is no number as x, and no y at all.
    env->DoString("loc = {x = 3, y = 5}; bad = {x = 'three'}");
    Game::LuaLocation loc(env->Global("loc"));
    EXPECT_EQ(loc.x(), 3);
    EXPECT_EQ(loc.y(), 5);
    // The adapter writes into the script's own table, so Lua sees the new values under the same
    // global.
    loc.SetX(-7);
    loc.SetY(9);
    env->DoString("sx, sy = loc.x, loc.y");
    EXPECT_EQ(Global<int>("sx"), -7);
    EXPECT_EQ(Global<int>("sy"), 9);
    Game::LuaLocation bad(env->Global("bad"));
    // Both the wrong type and the missing key read as 0, without an error.
    EXPECT_EQ(bad.x(), 0);
    EXPECT_EQ(bad.y(), 0);
}
