/*
 * Runs a Lua chunk against the scene manager and the sprite lookup, then compares the Lua globals
 * it left behind. The finish callback may set its global only in a later frame, so the test steps
 * the engine until that global appears.
 */
#include "UiAssetFixture.h"

#include "platform/script/ScriptEnv.h"

namespace {

std::string Global(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    const char* v = lua_tostring(env.state(), -1);
    // lua_tostring gives null for anything but a string or number, so a boolean would read "<nil>"
    // too; the chunk therefore stores tostring results.
    std::string out = v ? v : "<nil>";
    lua_pop(env.state(), 1);
    return out;
}

struct UIAssetBindingsTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    kdvtest::UiAssetWorld world{fx};
};

TEST_F(UIAssetBindingsTest, ScriptsChangeScenesAndLookUpSprites) {
    platform::script::ScriptEnv env;
    env.DoString(R"(
        local data = KDV.Scene.LoadSceneData.New()
        data.assetName = "Scene/Login.scene"
        data.progressCallback = function(p) lastProgress = tostring(p) end
        data.finishCallback = function() finished = KDV.Scene.SceneManager.Instance():GetCurrentSceneAssetName() end
        before = tostring(KDV.Scene.SceneManager.Instance().currentSceneAssetName)
        KDV.Scene.SceneManager.Instance():LoadScene(data)
        local fallback = SpriteAtlasExtention.GetSprite_Ex(nil, "")
        fallbackFound = tostring(fallback ~= nil)
        SpriteAtlasExtention.GetSprite_Ex_H5(nil, "icon", function(s) h5 = tostring(s) end)
        SpriteAtlasExtention.Clear()
    )",
                 "bindings");
    // Ten frames at most, so a load that never finishes fails the comparison instead of hanging.
    for (int i = 0; i < 10 && Global(env, "finished") == "<nil>"; ++i) fx.Step();
    EXPECT_EQ(Global(env, "before"), "nil");
    EXPECT_EQ(Global(env, "finished"), "Scene/Login.scene");
    EXPECT_EQ(Global(env, "lastProgress"), "1.0");
    EXPECT_EQ(Global(env, "fallbackFound"), "true");
    EXPECT_EQ(Global(env, "h5"), "nil");
}

}  // namespace
