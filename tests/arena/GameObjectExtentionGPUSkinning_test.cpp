/*
 * Exercises the static helpers that take a scene object and act on its GPUSkinningPlayerMono: clip
 * queries, play and cross-fade calls, the choice of clock, and the same functions called from Lua.
 * The units of a test share one three-clip animation from the fixture. The clip queries already
 * answer on a freshly made unit, while the player exists only after an engine step, so tests that
 * look at playback call fx.Step() first.
 */
#include <gtest/gtest.h>

#include "BakedModel.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/skinning/GameObjectExtention_GPUSkinning.h"
#include "arena/skinning/GameObjectExtention_GPUSkinning_lua.h"
#include "lua/LuaBindings.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"

using platform::engine::SceneObject;
using GOE = GameObjectExtention_GPUSkinning;

namespace {

struct BakedHelpers : ::testing::Test {
    kdvtest::EngineFixture fx;
    // The order of the clips is what the index checks rest on: idle is 0, run is 1 and die is 2.
    // The three lengths differ, so a wrong index shows up as a wrong length.
    std::shared_ptr<GPUSkinningAnimation> anim = [] {
        auto a = std::make_shared<GPUSkinningAnimation>();
        a->clips = {{"idle", 1.0f, 30, GPUSkinningWrapMode::Loop},
                    {"run", 0.8f, 30, GPUSkinningWrapMode::Loop},
                    {"die", 1.5f, 30, GPUSkinningWrapMode::Once}};
        return a;
    }();
    // Takes no engine step, so the returned unit has its component but no player yet; a test that
    // reads the player has to step after calling this.
    SceneObject* Unit(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        kdvtest::baked::Equip(*o->AddComponent<GPUSkinningPlayerMono>(), anim);
        return o;
    }
};

TEST_F(BakedHelpers, LengthsAndNamesComeFromTheAnimation) {
    SceneObject* unit = Unit("soldier");
    SceneObject* bare = SceneObject::Create("bare");
    struct Case {
        int index;
        float length;
    };
    // Valid indices are 0 to 2. The cases -1 and 3 lie just outside on either side and must give
    // length 0 instead of reading past the clips.
    for (const Case& c : {Case{-1, 0}, Case{0, 1.0f}, Case{2, 1.5f}, Case{3, 0}})
        EXPECT_FLOAT_EQ(GOE::GetGPUSkinningAnimationLenght(unit, c.index), c.length) << c.index;
    // An object without the component gets the same 0 as a bad index.
    EXPECT_EQ(GOE::GetGPUSkinningAnimationLenght(bare, 0), 0);
    EXPECT_FLOAT_EQ(GOE::GetGPUSkinningAnimationLenghtByName(unit, std::string("run")), 0.8f);
    for (const auto& blank :
         {std::optional<std::string>{}, std::optional<std::string>(""), std::optional<std::string>(" \t")})
        EXPECT_EQ(GOE::GetGPUSkinningAnimationLenghtByName(unit, blank), 0);
    EXPECT_EQ(GOE::GetGPUSkinningAnimationLenghtByName(unit, std::string("fly")), 0);
    // Starts at -1 so the check for 3 proves that the call wrote the count. The call on the bare
    // object must then overwrite that 3 with 0.
    int len = -1;
    EXPECT_EQ(GOE::GetGPUSkinningAnimationClipNames(unit, len), (std::vector<std::string>{"idle", "run", "die"}));
    EXPECT_EQ(len, 3);
    EXPECT_TRUE(GOE::GetGPUSkinningAnimationClipNames(bare, len).empty());
    EXPECT_EQ(len, 0);
}

TEST_F(BakedHelpers, PlayByIndexByNameAndInChildren) {
    SceneObject* squad = Unit("squad");
    SceneObject* a = Unit("a");
    a->transform().SetParent(&squad->transform());
    SceneObject* hidden = Unit("hidden");
    hidden->transform().SetParent(&squad->transform());
    hidden->SetActive(false);
    // Name-based play needs the player, which the component sets up on its first frame.
    GOE::PlayGPUSkinningAnimationByName(a, std::string("run"), 0.2f);
    EXPECT_EQ(a->GetComponent<GPUSkinningPlayerMono>()->Player(), nullptr);
    fx.Step();
    // Index 1 is run. The call covers the squad object itself as well as its active child.
    GOE::PlayGPUSkinningAnimationInChildren(squad, 1);
    for (SceneObject* o : {squad, a})
        EXPECT_EQ(o->GetComponent<GPUSkinningPlayerMono>()->player->playingClip->name, "run");
    // The inactive child was passed over: its default clip index is still 0, where a call that
    // reached it would have left 1.
    EXPECT_EQ(hidden->GetComponent<GPUSkinningPlayerMono>()->defaultPlayingClipIndex, 0);
    // The index stays at the 1 left by the call on the children, so a rejected index neither
    // changes nor resets the stored default.
    GOE::PlayGPUSkinningAnimation(a, 5);  // outside the clips: nothing
    EXPECT_EQ(a->GetComponent<GPUSkinningPlayerMono>()->defaultPlayingClipIndex, 1);

    GOE::PlayGPUSkinningAnimationByName(a, std::string("  "), 0);
    GOE::PlayGPUSkinningAnimationByName(a, std::string("die"), 0.3f);
    auto* player = a->GetComponent<GPUSkinningPlayerMono>()->player.get();
    EXPECT_EQ(player->playingClip->name, "die");
    // Playing by name switches at once and leaves no fade running, even with 0.3 passed as the
    // last argument. The cross-fade call below does store its 0.25.
    EXPECT_FALSE(player->IsCrossFading());
    GOE::CrossFadeGPUSkinningAnimationByName(a, std::string("idle"), 0.25f);
    EXPECT_EQ(player->playingClip->name, "idle");
    EXPECT_FLOAT_EQ(player->crossFadeTime, 0.25f);
    // Moves the clip time away from zero. Without this step the final check for time 0 would pass
    // even if the forced refresh did nothing.
    fx.Step(1, 0.1);
    // Idle is already the playing clip; with the last argument true it still starts over from 0
    // and takes the new fade time of 0.5.
    GOE::CrossFadeGPUSkinningAnimationByName_ForceRefreshSameAnimation(a, std::string("idle"), 0.5f, true);
    EXPECT_FLOAT_EQ(player->crossFadeTime, 0.5f);
    EXPECT_FLOAT_EQ(player->CurrentTime(), 0);
}

TEST_F(BakedHelpers, UpdateModeChoosesTheClock) {
    SceneObject* unit = Unit("unit");
    fx.Step();
    GOE::ChangeGPUSkinningUpdateMode(unit, true);
    // With a time scale of 0 the scaled clock stands still, so any progress of the player must
    // come from unscaled time: two steps of 0.1 add 0.2.
    platform::engine::Time::SetTimeScale(0);
    auto* player = unit->GetComponent<GPUSkinningPlayerMono>()->player.get();
    const float before = player->CurrentTime();
    fx.Step(2, 0.1);
    EXPECT_NEAR(player->CurrentTime() - before, 0.2f, 1e-5);
    // Back on the scaled clock, two more steps add nothing, and the difference from the first
    // reading stays at 0.2.
    GOE::ChangeGPUSkinningUpdateMode(unit, false);
    fx.Step(2, 0.1);
    EXPECT_NEAR(player->CurrentTime() - before, 0.2f, 1e-5);
}

TEST_F(BakedHelpers, ScriptsReachTheBakedHelpers) {
    platform::script::ScriptEnv env;
    KDV::Lua::RegisterBindings(env);
    KDV::Arena::BindGameObjectExtentionGPUSkinning(env);
    SceneObject* unit = Unit("unit");
    fx.Step();
    env.SetGlobal("unit", unit);
    // The count that C++ returns through a reference arrives as a second return value in Lua. The
    // names form a 1-based table, so names[2] is run, while the clip index passed to the play call
    // stays 0-based, so 2 is die.
    env.DoString(R"(
        local names, n = unit:GetGPUSkinningAnimationClipNames()
        count, second = n, names[2]
        len = unit:GetGPUSkinningAnimationLenghtByName("die")
        unit:PlayGPUSkinningAnimation(2)
    )",
                 "baked");
    lua_State* L = env.state();
    lua_getglobal(L, "count");
    EXPECT_EQ(lua_tointeger(L, -1), 3);
    lua_getglobal(L, "second");
    EXPECT_STREQ(lua_tostring(L, -1), "run");
    lua_getglobal(L, "len");
    EXPECT_NEAR(lua_tonumber(L, -1), 1.5, 1e-6);
    // Removes the three values pushed by lua_getglobal. This comes after the comparisons because
    // the pointer from lua_tostring is only guaranteed while its string is on the stack.
    lua_pop(L, 3);
    EXPECT_EQ(unit->GetComponent<GPUSkinningPlayerMono>()->player->playingClip->name, "die");
}

}  // namespace
