// What the scripts of a started client reach: the global root's play mode and camera, the
// object and physics helpers, the caches' entries, the HTTP helper's awaited forms and the
// avatar manager's routines and sprites, each called from Lua.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "LuaGlobal.h"
#include "assets/AssetManager.h"
#include "lua/LuaEntrance.h"
#include "net/avatar/AvatarTextureUtils.h"
#include "net/avatar/CustomAvatarManager.h"
#include "platform/engine/io/JpegCodec.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaStack.h"

using namespace kdvtest;
using platform::engine::SceneObject;

namespace {

// Starts a whole client and lets test code and scripts work on the same objects, checking from one
// side what the other side read or changed. Values enter Lua through SetGlobal, statements through
// Run, and results come back through Eval or as globals read with LuaGlobal. A constructor cannot
// hold a fatal assertion, so the outcome of the start is kept in a flag that the tests assert
// before they touch the script environment. Work that takes several frames is polled with RunUntil
// until a Lua value changes. The final test needs no scripts and calls the sprite helper directly
// on an engine fixture.
struct ScriptClient {
    E2EClient client;
    ScriptClient() {
        // The answer is set before Start so that the start-up sequence finds it when it asks for
        // its strategy.
        client.server.SetStrategyAnswer(client.Answer(0));
        client.Start();
        started = client.RunUntil(&E2EClient::GameStarted);
    }
    // Both the entrance and its environment are dereferenced without a check, so this needs a
    // client whose scripts are already up.
    platform::script::ScriptEnv& lua() { return *KDV::Lua::LuaEntrance::Instance()->GetLuaEnv(); }
    void Run(const std::string& text) { lua().DoString(text, "test"); }
    template <class T>
    T Eval(const std::string& expr) {
        // The text is compiled behind a "return", so expr must be a Lua expression and not a
        // statement: "info.distance" becomes "return info.distance".
        return platform::script::Call<T>(lua().LoadString("return " + expr, "test"));
    }
    template <class T>
    void SetGlobal(const char* name, T value) {
        // Push leaves the value on top of the Lua stack and lua_setglobal pops it again, so the
        // stack ends at the height it had.
        platform::script::Push(lua().state(), value);
        lua_setglobal(lua().state(), name);
    }
    bool started = false;
};

platform::engine::Texture2DPtr Solid(int w, int h) {
    auto tex = std::make_shared<platform::engine::Texture2D>(w, h, platform::engine::TextureFormat::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, {0, 0, 1, 1});
    return tex;
}

}  // namespace

TEST(ScriptReach, GameGlobalPlayModeIsReadAndWrittenAndTheMainCameraIsSeen) {
    ScriptClient s;
    ASSERT_TRUE(s.started);
    EXPECT_TRUE(s.Eval<bool>("GameGlobal.Instance().PlayMode == EPlayMode.HostPlayMode"));
    s.Run("GameGlobal.Instance().PlayMode = EPlayMode.OfflinePlayMode");
    EXPECT_EQ(GameGlobal::Instance()->PlayMode, platform::bundles::EPlayMode::OfflinePlayMode);
    // Sets the mode back to the one checked at the top, so the camera part runs as the client was
    // started.
    s.Run("GameGlobal.Instance().PlayMode = EPlayMode.HostPlayMode");

    SceneObject* holder = SceneObject::Create("ScriptsMainCamera");
    holder->SetTag("MainCamera");
    auto* camera = holder->AddComponent<platform::engine::Camera>();
    // The camera is expected through the tag alone: nothing here hands it to GameGlobal.
    ASSERT_EQ(GameGlobal::Instance()->mainCamera(), camera);
    s.SetGlobal("hostCamera", camera);
    // The two sides come from separate pushes of one camera, so this holds only if the binding
    // makes both Lua values equal.
    EXPECT_TRUE(s.Eval<bool>("GameGlobal.Instance().mainCamera == hostCamera"));
}

TEST(ScriptReach, ObjectExtentionTellsAGoneObjectAndPhysicsUtilsCastsARay) {
    ScriptClient s;
    ASSERT_TRUE(s.started);
    SceneObject* wall = SceneObject::Create("ScriptsWall");
    wall->transform().SetLocalPosition({0, 0, 5});
    auto* box = wall->AddComponent<platform::engine::BoxCollider>();
    s.SetGlobal("wall", wall);
    // The cast makes SetGlobal push a Component pointer instead of a BoxCollider one;
    // info.collider must still compare equal to it further down.
    s.SetGlobal("box", static_cast<platform::engine::Component*>(box));
    EXPECT_TRUE(s.Eval<bool>("ObjectExtention.IsNull(nil)"));
    EXPECT_FALSE(s.Eval<bool>("ObjectExtention.IsNull(wall)"));

    s.Run("hit, info = PhysicsUtils.Raycast({origin = {x = 0, y = 0, z = 0}, direction = {x = 0, y = 0, z = 1}})");
    EXPECT_TRUE(LuaGlobal<bool>(s.lua(), "hit"));
    // The wall's centre is at z = 5 and the box reaches half a unit towards the ray, so the hit is
    // at 5 - 0.5 = 4.5. The ray starts at the origin with a direction of length 1, which makes the
    // distance and the point's z the same number.
    EXPECT_NEAR(s.Eval<double>("info.distance"), 4.5, 1e-4);
    EXPECT_NEAR(s.Eval<double>("info.point.z"), 4.5, 1e-4);
    EXPECT_TRUE(s.Eval<bool>("info.collider == box"));
    // The same ray turned round has the wall behind it; a miss gives false and nil in place of the
    // hit details.
    s.Run("missed, none = PhysicsUtils.Raycast({origin = {x = 0, y = 0, z = 0}, direction = {x = 0, y = 0, z = -1}})");
    EXPECT_FALSE(LuaGlobal<bool>(s.lua(), "missed"));
    EXPECT_TRUE(s.Eval<bool>("none == nil"));

    SceneObject::Destroy(wall);
    // The Lua global still holds its value after the frame, so IsNull has to look at the engine
    // object behind it and not just compare with nil.
    s.client.RunFrames(1);
    EXPECT_TRUE(s.Eval<bool>("ObjectExtention.IsNull(wall)")) << "destroyed";
}

TEST(ScriptReach, ACachesEntriesAreItsOwnLiveEntries) {
    ScriptClient s;
    ASSERT_TRUE(s.started);
    // Loading from C++ first puts the entry into the cache, so the scripts look at an entry they
    // did not create.
    ASSERT_NE(KDV::Asset::AssetManager::UI_Sprite().GetSync("UI_Sprite/icon_null.png"), nullptr);
    s.Run("entries = KDV.Asset.AssetManager.UI_Sprite:GetAssets()");
    EXPECT_TRUE(s.Eval<bool>("entries['UI_Sprite/icon_null.png'] ~= nil"));
    EXPECT_TRUE(s.Eval<bool>("entries['UI_Sprite/icon_null.png']:HasAsset()"));
    EXPECT_TRUE(s.Eval<bool>("entries['UI_Sprite/icon_null.png'].asset ~= nil"));
    s.Run("entries['UI_Sprite/icon_null.png'].isPreload = true");
    // The flag was written through the entry Lua holds and is read from the C++ map; a copied
    // entry would leave it unset here.
    EXPECT_TRUE(KDV::Asset::AssetManager::UI_Sprite().GetAssets().at("UI_Sprite/icon_null.png")->isPreload);

    ASSERT_NE(KDV::Asset::AssetManager::UI_Sprite().GetSync("UI_Sprite/temporary.jpg"), nullptr);
    s.Run("count = 0 for name, e in pairs(KDV.Asset.AssetManager.UI_Sprite:GetAssets()) do count = count + 1 end");
    EXPECT_EQ(LuaGlobal<int>(s.lua(), "count"),
              static_cast<int>(KDV::Asset::AssetManager::UI_Sprite().GetAssets().size()));
    // The equality above would also hold for two empty caches; the two images loaded in this test
    // rule that out.
    EXPECT_GE(LuaGlobal<int>(s.lua(), "count"), 2);
}

TEST(ScriptReach, HttpHelperPostIsAwaitedAndDoGetRunsWhereTheScriptsStartIt) {
    ScriptClient s;
    ASSERT_TRUE(s.started);
    s.SetGlobal("base", s.client.server.baseUrl());
    s.Run(
        "result = HttpHelper.Post(base .. '/log', {event = 'from scripts'})"
        " result:OnDone(function(body, failed) posted = body; postFailed = failed end)");
    // The request needs frames to finish, and the globals set by OnDone are read only once isDone
    // is true.
    ASSERT_TRUE(s.client.RunUntil([&] { return s.Eval<bool>("result.isDone"); }, 10));
    EXPECT_EQ(LuaGlobal<std::string>(s.lua(), "posted"), "success");
    EXPECT_FALSE(LuaGlobal<bool>(s.lua(), "postFailed"));

    s.Run("routine = HttpHelper.DoGet(base .. '/strategy', function(body) fetched = body end)");
    // Three frames pass without the routine being started, which shows that DoGet by itself sends
    // nothing to the callback.
    s.client.RunFrames(3);
    EXPECT_TRUE(s.Eval<bool>("fetched == nil")) << "a routine runs only once started";
    s.Run("GameGlobal.Instance():StartCoroutine(routine)");
    ASSERT_TRUE(s.client.RunUntil([&] { return s.Eval<bool>("fetched ~= nil"); }, 10));
    EXPECT_NE(LuaGlobal<std::string>(s.lua(), "fetched").find("app_update_policy"), std::string::npos);
    // The routine ran to its end above, and starting a finished one raises a Lua error that
    // reaches C++ as an exception.
    EXPECT_THROW(s.Run("GameGlobal.Instance():StartCoroutine(routine)"), platform::script::LuaError)
        << "it ran already";
}

TEST(ScriptReach, TheAvatarManagersRoutinesAndSpritesAreOpenToTheScripts) {
    ScriptClient s;
    ASSERT_TRUE(s.started);
    CustomAvatarManager* avatars = CustomAvatarManager::Instance();
    ASSERT_NE(avatars, nullptr);
    // The scripts load this same relative path below, so saving and loading must resolve it to the
    // same file.
    avatars->SaveInFile("avatars/mine.jpg", *Solid(6, 6));
    s.Run(
        "local m = CustomAvatarManager.Instance()"
        " local r = m:LoadTextureFromLocal('avatars/mine.jpg', function(ok, path, tex) loaded = ok; loadedTex = tex "
        "end)"
        " GameGlobal.Instance():StartCoroutine(r)");
    // The global stays nil until the callback runs, so "not yet" can be told from a load that
    // ended with false.
    ASSERT_TRUE(s.client.RunUntil([&] { return s.Eval<bool>("loaded ~= nil"); }, 10));
    EXPECT_TRUE(LuaGlobal<bool>(s.lua(), "loaded"));
    EXPECT_EQ(s.Eval<int>("loadedTex.width"), 6);

    s.Run(
        "local m = CustomAvatarManager.Instance()"
        " local r = m:LoadTextureFromUrl('http://127.0.0.1:1/none.jpg', 'avatars/x.jpg', function(ok) fetchedOk = ok "
        "end)"
        " GameGlobal.Instance():StartCoroutine(r)");
    // Waiting for a value other than nil matters here because false is the expected answer:
    // nothing is expected to listen on that port, and the failure must still reach the callback.
    ASSERT_TRUE(s.client.RunUntil([&] { return s.Eval<bool>("fetchedOk ~= nil"); }, 10));
    EXPECT_FALSE(LuaGlobal<bool>(s.lua(), "fetchedOk"));

    SceneObject* holder = SceneObject::Create("AvatarSprite");
    auto* renderer = holder->AddComponent<platform::engine::SpriteRenderer>();
    s.SetGlobal("renderer", renderer);
    s.Run("local m = CustomAvatarManager.Instance() m.avatarSize = 4 m:SetSpriteWithTexture(renderer, loadedTex)");
    ASSERT_NE(renderer->sprite, nullptr);
    // The avatar size of 4 sets the sprite's rectangle, while the texture keeps its 6 pixels; the
    // pivot is half of 4 on each axis.
    EXPECT_EQ(renderer->sprite->rect.width, 4);
    EXPECT_EQ(renderer->sprite->rect.height, 4);
    EXPECT_EQ(renderer->sprite->pivot, (platform::engine::Vector2{2, 2})) << "the centre, in pixels";
    EXPECT_EQ(renderer->sprite->pixelsPerUnit, 100);
    EXPECT_EQ(renderer->sprite->texture->width(), 6);
}

TEST(ScriptReach, AvatarTextureUtilsCutsTheSpriteToItsRectangle) {
    kdvtest::EngineFixture f;
    SceneObject* holder = SceneObject::Create("Cut");
    auto* renderer = holder->AddComponent<platform::engine::SpriteRenderer>();
    // The rectangle is x 2, y 4, width 6, height 8 in a texture of 10 by 20, and the pivot is
    // given as a fraction of that rectangle.
    AvatarTextureUtils::SetSpriteWithTexture(*renderer, Solid(10, 20), {2, 4, 6, 8}, {0.5f, 0.25f});
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->rect.x, 2);
    // The fractions become pixels of the rectangle: 0.5 * 6 = 3 and 0.25 * 8 = 2.
    EXPECT_EQ(renderer->sprite->pivot, (platform::engine::Vector2{3, 2}));
    ASSERT_EQ(renderer->sprite->uv.size(), 4u);
    // Texture coordinates are shares of the whole texture: across from 2/10 = 0.2 to (2 + 6)/10 =
    // 0.8, and upwards from 4/20 = 0.2 to (4 + 8)/20 = 0.6. The top edge therefore has the larger
    // second value.
    EXPECT_EQ(renderer->sprite->uv[0], (platform::engine::Vector2{0.2f, 0.6f})) << "top-left";
    EXPECT_EQ(renderer->sprite->uv[3], (platform::engine::Vector2{0.8f, 0.2f})) << "bottom-right";
    EXPECT_THROW(AvatarTextureUtils::SetSpriteWithTexture(*renderer, nullptr, {0, 0, 1, 1}, {0, 0}),
                 std::invalid_argument);
}
