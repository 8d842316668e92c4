// The puzzle-skill scene started on loopback against the packed sample.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "app/PuzzleSkillEntrance.h"
#include "app/PuzzleSkillScene.h"
#include "assets/process/AssetProcess.h"
#include "core/events/CSEventManager.h"
#include "core/tables/ConfigData.h"
#include "net/sdk/PlatformManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/panels/PromptBoxPanel.h"

using namespace kdvtest;
using KDV::Asset::AssetProcess;
using KDV::Asset::AssetProcessType;
using platform::engine::SceneObject;

namespace {

constexpr const char* kLuaStart = "[sample] LuaStart";

// A process that does not exist yet counts as not complete, so this can be polled from the first
// frame on.
bool ProcessComplete() {
    AssetProcess* process = AssetProcess::Instance();
    return process && process->IsComplete();
}

// Runs the puzzle scene in a loopback client and counts how often PuzzleSkillEditorOver is raised.
// The delegate captures this, so an instance must stay where it was constructed.
struct PuzzleClient {
    E2EClient client;
    int editorOver = 0;
    Delegate<> countEditorOver = Delegate<>::FromCallable([this] { ++editorOver; });

    // The order matters: the localization setting and the server's strategy answer are in place
    // before the engine is made, and the listener is added before the scene loads, so an event
    // raised during loading is counted too.
    explicit PuzzleClient(bool domestic, const fs::path& packed = BuildDir() / "sample-out") : client(packed) {
        if (domestic) client.SetConfig("localization", "cn");
        client.server.SetStrategyAnswer(client.Answer(0));
        client.MakeEngine();
        CSEventManager::AddListener(CSEventType::PuzzleSkillEditorOver, countEditorOver);
        PuzzleSkillScene::Register(*client.engine);
        client.engine->LoadScene(PuzzleSkillScene::kName);
    }
    // The body of a destructor runs before the members go, so the listener is removed while the
    // delegate and its counter still exist.
    ~PuzzleClient() { CSEventManager::RemoveListener(CSEventType::PuzzleSkillEditorOver, countEditorOver); }

    // Waits in two stages, first for the Lua start line in the log and then for the asset process
    // to report completion. If the first wait fails, the second is skipped and the result is
    // false.
    bool RunToLuaStart() {
        return client.RunUntil([this] { return client.Count(kLuaStart) > 0; }) && client.RunUntil(&ProcessComplete);
    }
    // Looks the entrance up afresh on each call, so it gives null both when the holder object is
    // gone and when the holder has lost the component. The destruction test relies on that.
    PuzzleSkillEntrance* entrance() const {
        SceneObject* holder = SceneObject::Find("PuzzleSkillEntrance");
        return holder ? holder->GetComponent<PuzzleSkillEntrance>() : nullptr;
    }
};

}  // namespace

class PuzzleSkillStart : public ::testing::TestWithParam<bool> {};

TEST_P(PuzzleSkillStart, ReachesLuaStartWithoutAnyLoginAndLeavesTheGameBookkeepingAlone) {
    PuzzleClient puzzle(GetParam());
    ASSERT_TRUE(puzzle.RunToLuaStart()) << "the scripts must start without a publisher login";
    // A few extra frames give a second, unwanted start the chance to show up before the counts are
    // checked for exactly one.
    puzzle.client.RunFrames(3);

    EXPECT_EQ(puzzle.client.Count(kLuaStart), 1u);
    EXPECT_EQ(puzzle.editorOver, 1) << "raised once the Lua game was started";
    PlatformManager* platform = PlatformManager::Instance();
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->IsLoginSuccess) << "nobody answered a login";
    EXPECT_NE(puzzle.client.Count("[sample] visit number 1"), 0u) << "the scripts ran past their start";

    auto& engine = platform::engine::Engine::Current();
    EXPECT_EQ(engine.application().targetFrameRate, PuzzleSkillEntrance::kTargetFrameRate);
    EXPECT_EQ(engine.screen().sleepTimeout, platform::engine::ScreenState::NeverSleep);
    EXPECT_FALSE(ConfigData::UseEncryptedLua);
    EXPECT_EQ(ConfigData::GameModeType, GameMode::Game);
    EXPECT_FALSE(E2EClient::GameStarted()) << "the game's one-time start bookkeeping is not done";
    EXPECT_NE(puzzle.entrance(), nullptr) << "the entrance stays with its scene";
    EXPECT_EQ(puzzle.client.Count("--本地化："), 0u);
}

INSTANTIATE_TEST_SUITE_P(DomesticAndOverseas, PuzzleSkillStart, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "Domestic" : "Overseas"; });

TEST(PuzzleSkillEntrance, EveryLaterScriptEndStartsAgainOtherEndsDoNothingAndADestroyedEntranceHearsNone) {
    PuzzleClient puzzle(true);
    ASSERT_TRUE(puzzle.RunToLuaStart());

    // Download and QuietLoad endings travel on the same event as the script ending, so the
    // entrance has to tell them apart by the process type it is handed.
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::Download);
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::QuietLoad);
    EXPECT_EQ(puzzle.client.Count(kLuaStart), 1u);
    EXPECT_EQ(puzzle.editorOver, 1);

    // Raising the RequireLuas ending by hand repeats what the real process did at startup, so both
    // counts go from 1 to 2.
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::RequireLuas);
    EXPECT_EQ(puzzle.client.Count(kLuaStart), 2u) << "no once-guard";
    EXPECT_EQ(puzzle.editorOver, 2);

    // One frame runs after the destroy request before the lookup must come back null. The same
    // RequireLuas ending that restarted the game above then has to leave both counts at 2.
    puzzle.entrance()->DestroyThis();
    puzzle.client.RunFrames(1);
    ASSERT_EQ(puzzle.entrance(), nullptr);
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::RequireLuas);
    EXPECT_EQ(puzzle.client.Count(kLuaStart), 2u) << "the destroyed entrance stopped listening";
    EXPECT_EQ(puzzle.editorOver, 2);
}

TEST(PuzzleSkillEntrance, ScriptsThatFailWhileRequiredNeverStartTheGame) {
    PuzzleClient puzzle(false, BuildDir() / "e2e-fixtures" / "faulty");
    // Waits for the prompt instead of the Lua start line, which never appears with these scripts.
    // By then the first attempt and its retry have each logged the failure, hence the count of 2
    // below.
    ASSERT_TRUE(puzzle.client.RunUntil(&PromptBoxPanel::IsOpened)) << "the process asks the player after its retry";
    EXPECT_EQ(puzzle.client.Count("【依赖Lua失败】Lua/Broken.lua.txt"), 2u) << "both attempts failed";
    EXPECT_EQ(puzzle.client.Count("[faulty] LuaStart"), 0u);
    EXPECT_EQ(puzzle.editorOver, 0);
}
