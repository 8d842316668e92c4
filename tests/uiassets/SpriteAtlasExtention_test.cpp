/*
 * Tests SpriteAtlasExtention, which looks up sprites by atlas and name, remembers those it finds
 * and answers with a shared fallback sprite when the name is empty or unknown. A null atlas gives
 * no sprite at all. The tests compare the returned pointers with what AssetManager's caches hold,
 * and watch CachedCount, HasFallback and the number of logged warnings. They cover the direct
 * form, the callback form, and what remains after an atlas is unloaded or everything is released.
 */
#include "UiAssetFixture.h"

using KDV::Asset::AssetManager;
using KDV::Asset::SpriteAtlasExtention;
using platform::bundles::Sprite;
using platform::bundles::SpriteAtlas;
using platform::engine::LogType;

namespace {

struct SpriteLookupTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    kdvtest::UiAssetWorld world{fx};
    void TearDown() override {
        if (HasFailure()) world.DumpLog();
    }
    // Through the shared atlas cache, as the game holds atlases.
    SpriteAtlas* Atlas(const std::string& name) { return AssetManager::SpriteAtlas().GetSync(name).get(); }
    // Taken from the shared sprite cache under the lookup's own fallback name, so a pointer
    // comparison can tell the fallback from any other sprite.
    Sprite* Fallback() { return AssetManager::UI_Sprite().GetSync(SpriteAtlasExtention::kFallbackAssetName).get(); }
    size_t Warnings(const std::string& text) { return fx.log.CountContaining(text); }
};

TEST_F(SpriteLookupTest, AtlasAndSpriteNamesCannotShareAKey) {
    SpriteAtlas* a = Atlas("Atlas/A");
    SpriteAtlas* ab = Atlas("Atlas/AB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ab, nullptr);
    // "Atlas/A" + "Bc" and "Atlas/AB" + "c" spell the same text; they are two sprites.
    Sprite* bc = SpriteAtlasExtention::GetSprite_Ex(a, "Bc");
    Sprite* c = SpriteAtlasExtention::GetSprite_Ex(ab, "c");
    ASSERT_NE(bc, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(bc, c);
    EXPECT_EQ(bc->width, 10);
    EXPECT_EQ(c->width, 12);
    // A repeated question returns the same sprite and adds no entry, so the count below stays at 2
    // after three calls.
    EXPECT_EQ(SpriteAtlasExtention::GetSprite_Ex(a, "Bc"), bc);
    EXPECT_EQ(SpriteAtlasExtention::CachedCount(), 2u);
}

TEST_F(SpriteLookupTest, AMissingSpriteGivesTheFallbackAndWarnsEachTime) {
    SpriteAtlas* a = Atlas("Atlas/A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(Fallback(), nullptr);  // else "nope" answering none would pass as the fallback
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteAtlasExtention::GetSprite_Ex(a, "nope"), Fallback());
    EXPECT_EQ(Warnings("获取图片失败，nope为空"), 3u);
    EXPECT_EQ(SpriteAtlasExtention::CachedCount(), 0u);  // the missing sprite is not recorded
    EXPECT_EQ(SpriteAtlasExtention::GetSprite_Ex(a, ""), Fallback());
    EXPECT_EQ(Warnings("获取图片失败，spriteName为空"), 1u);
    // Without an atlas not even the fallback is given. The warning is a different one and names
    // the sprite that was asked for.
    EXPECT_EQ(SpriteAtlasExtention::GetSprite_Ex(nullptr, "Bc"), nullptr);
    EXPECT_EQ(Warnings("获取图片失败，图集为空 Bc"), 1u);
}

TEST_F(SpriteLookupTest, WarningsFollowTheLoggerMask) {
    Debuger::SetLogLevel(static_cast<int>(Debuger::LogLevel::LogError));
    EXPECT_EQ(SpriteAtlasExtention::GetSprite_Ex(Atlas("Atlas/A"), "nope"), Fallback());
    // The common beginning of the warnings, so none of them got through. The answer itself does
    // not depend on the log level.
    EXPECT_EQ(Warnings("获取图片失败"), 0u);
}

TEST_F(SpriteLookupTest, AnUnloadedAtlasIsAskedAgainAndAGoneAtlasGivesNone) {
    SpriteAtlas* first = Atlas("Atlas/A");
    // Tells whether the atlas still exists without keeping it loaded; the raw `first` must not be
    // used after the unload.
    platform::engine::Ref<SpriteAtlas> firstRef(first);
    Sprite* before = SpriteAtlasExtention::GetSprite_Ex(first, "x");
    ASSERT_NE(before, nullptr);
    // Drops the shared cache's hold on the atlas, so that the unload on the next line finds it
    // unused.
    AssetManager::SpriteAtlas().ReleaseFromAssetName("Atlas/A", true);
    world.package->UnloadUnusedAssets();
    EXPECT_FALSE(firstRef);  // unloaded: the cached sprite now counts as gone
    EXPECT_EQ(SpriteAtlasExtention::GetSprite_Ex(nullptr, "x"), nullptr);
    SpriteAtlas* again = Atlas("Atlas/A");
    Sprite* after = SpriteAtlasExtention::GetSprite_Ex(again, "x");
    ASSERT_NE(after, nullptr);
    // Compared with the new atlas's own answer and not with `before`, since a new sprite could
    // happen to get the old address.
    EXPECT_EQ(after, again->GetSprite("x"));
    // The entry of the gone sprite was replaced, not joined by a second one.
    EXPECT_EQ(SpriteAtlasExtention::CachedCount(), 1u);
}

TEST_F(SpriteLookupTest, TheCallbackFormPassesExactlyOneAnswer) {
    std::vector<Sprite*> answers;
    auto record = [&answers](Sprite* s) { answers.push_back(s); };
    SpriteAtlasExtention::GetSprite_Ex_H5(Atlas("Atlas/A"), "", record);
    EXPECT_TRUE(answers.empty());  // the fallback is loaded asynchronously first
    fx.Step(5);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->name(), SpriteAtlasExtention::kFallbackAssetName);
    EXPECT_TRUE(SpriteAtlasExtention::HasFallback());
    // A missing sprite while the fallback is cached: answered at once with it.
    SpriteAtlasExtention::GetSprite_Ex_H5(Atlas("Atlas/A"), "nope", record);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], answers[0]);
    SpriteAtlasExtention::GetSprite_Ex_H5(Atlas("Atlas/A"), "Bc", record);
    SpriteAtlasExtention::GetSprite_Ex_H5(nullptr, "Bc", record);
    // Both calls answered before any frame ran, the found sprite as well as the null atlas.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2]->name(), "Bc");
    EXPECT_EQ(answers[3], nullptr);
    // Extra frames would bring out a late second answer to one of the calls.
    fx.Step(3);
    EXPECT_EQ(answers.size(), 4u);
}

TEST_F(SpriteLookupTest, ClearForgetsTheFallbackToo) {
    SpriteAtlas* a = Atlas("Atlas/A");
    // One hit and one miss, so that both the cache and the fallback hold something to forget.
    SpriteAtlasExtention::GetSprite_Ex(a, "Bc");
    SpriteAtlasExtention::GetSprite_Ex(a, "nope");
    EXPECT_TRUE(SpriteAtlasExtention::HasFallback());
    // Releasing everything, atlases included, empties the lookup right after the atlases.
    AssetManager::dontReleaseSpriteAtlas = false;
    // With the flag above off, the atlases are released too, so `a` must not be used from here on.
    AssetManager::ReleaseAll();
    EXPECT_EQ(SpriteAtlasExtention::CachedCount(), 0u);
    EXPECT_FALSE(SpriteAtlasExtention::HasFallback());
    fx.Step(3);
    SpriteAtlas* again = Atlas("Atlas/A");
    // The first miss after the release has to load the fallback again, and HasFallback turns true
    // once more.
    Sprite* fallback = SpriteAtlasExtention::GetSprite_Ex(again, "nope");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->name(), SpriteAtlasExtention::kFallbackAssetName);
    EXPECT_TRUE(SpriteAtlasExtention::HasFallback());
}

}  // namespace
