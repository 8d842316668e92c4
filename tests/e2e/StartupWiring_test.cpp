// The real start scene and entrance, started as the client starts them: every seam of the
// architecture map is connected to its real implementation, and what the start-up hands over
// at its steps (patch answers, the Lua collection, the crash-report values) reaches its place.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "LuaGlobal.h"
#include "assets/AssetManager.h"
#include "assets/LuaScriptCache.h"
#include "assets/patch/PatchManager.h"
#include "assets/patch/VersionUtil.h"
#include "assets/process/AssetProcess.h"
#include "assets/process/AssetProcessServices.h"
#include "core/LogPointSink.h"
#include "core/MonoSingletonRoot.h"
#include "core/PromptBoxService.h"
#include "lua/ILuaScriptCache.h"
#include "lua/LuaEntrance.h"
#include "net/sdk/PlatformManager.h"
#include "platform/device/CrashReportClient.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Image.h"
#include "ui/panels/PromptBoxPanel.h"

using namespace kdvtest;
using KDV::Asset::AssetType;
using KDV::Asset::PatchManager;
using KDV::Asset::PatchReadyQuery;

namespace {

struct StartedClient {
    E2EClient client;
    explicit StartedClient(int patchType = 0) {
        if (patchType != 0) client.SetConfig("patchType", patchType);
        client.server.SetStrategyAnswer(client.Answer(0));
        client.Start();
    }
    platform::script::ScriptEnv& lua() { return *KDV::Lua::LuaEntrance::Instance()->GetLuaEnv(); }
};

const AssetType kCategories[] = {AssetType::None,      AssetType::Lua,      AssetType::Json,
                                 AssetType::UI_Sprite, AssetType::UI_Panel, AssetType::UI_Item,
                                 AssetType::Prefab,    AssetType::Audio,    AssetType::Material};

}  // namespace

TEST(StartupWiring, EverySeamOfTheMapIsConnectedToItsRealImplementation) {
    StartedClient started;
    ASSERT_TRUE(started.client.RunUntil(&E2EClient::GameStarted));

    EXPECT_NE(dynamic_cast<KDV::Asset::LuaScriptCache*>(KDV::Lua::GetLuaScriptCache()), nullptr)
        << "the script loader reads the asset manager's Lua cache";
    EXPECT_EQ(typeid(KDV::Asset::AssetProcessServices::Current()), typeid(KDV::Asset::AssetProcessServices))
        << "the asset process drives the real package services";
    ASSERT_NE(GameGlobal::Instance(), nullptr);
    EXPECT_EQ(MonoSingletonRoot::Get(), &GameGlobal::Instance()->transform()) << "singletons are made under GameGlobal";
    EXPECT_TRUE(platform::engine::ObjectCopy::IsRegistered(typeid(platform::uikit::Image)));

    // Telemetry from below the network layer reaches the log-point manager (it names unknown events).
    ASSERT_NE(LogPointSink::Get(), nullptr);
    LogPointSink::Send("NoSuchEvent");
    EXPECT_EQ(started.client.Count("未知的埋点事件 NoSuchEvent"), 1u);

    // The questions of the lower layers open the prompt box of the interface.
    ASSERT_FALSE(PromptBoxPanel::IsOpened());
    PromptBoxService::Open(PromptBoxRequest::OneButton("t", "wired?", "ok", nullptr));
    EXPECT_TRUE(PromptBoxPanel::IsOpened());
    PromptBoxService::Close();

    // The patch answers come from the patch manager, category by category.
    ASSERT_TRUE(PatchReadyQuery::IsSet());
    for (AssetType category : kCategories)
        EXPECT_EQ(PatchReadyQuery::IsPatchAlready(category), PatchManager::Instance().IsPatchAlready(category))
            << static_cast<int>(category);
    EXPECT_TRUE(PatchReadyQuery::IsPatchAlready(AssetType::UI_Panel)) << "a full build holds its panels";
}

TEST(StartupWiring, PatchAnswersFollowTheCategoryInASmallBuild) {
    StartedClient started(1);  // Small, fresh: the optional sub-package is not marked present yet
    started.client.RunFrames(1);
    EXPECT_TRUE(PatchReadyQuery::IsPatchAlready(AssetType::UI_Panel));
    EXPECT_TRUE(PatchReadyQuery::IsPatchAlready(AssetType::Json));
    EXPECT_FALSE(PatchReadyQuery::IsPatchAlready(AssetType::None));
    EXPECT_FALSE(PatchReadyQuery::IsPatchAlready(AssetType::UI_Sprite));
    ASSERT_TRUE(started.client.RunUntil(&E2EClient::GameStarted));
    for (AssetType category : kCategories)
        EXPECT_EQ(PatchReadyQuery::IsPatchAlready(category), PatchManager::Instance().IsPatchAlready(category))
            << static_cast<int>(category);
}

TEST(StartupWiring, ClearMemoryRunsTheFullLuaCollection) {
    StartedClient started;
    ASSERT_TRUE(started.client.RunUntil(&E2EClient::GameStarted));
    auto& lua = started.lua();
    lua.DoString(
        "collectgarbage('stop'); collected = false;"
        "setmetatable({}, {__gc = function() collected = true end})",
        "garbage");
    KDV::Asset::AssetManager::ClearMemory();
    EXPECT_TRUE(LuaGlobal<bool>(lua, "collected")) << "the unreachable table was collected";
    lua.DoString("collectgarbage('restart')", "garbage");
}

TEST(StartupWiring, TheCrashReportServiceHearsTheAssetVersionAndTheUserIdAtTheEndOfThePreload) {
    StartedClient started;
    started.client.RunFrames(1);  // the entrance's first frame made the platform manager
    PlatformManager* platform = PlatformManager::Instance();
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(PatchManager::HasInstance()) << "made at its step of the start-up order";
    auto& crashReport = platform::device::CrashReportClient::Instance();
    EXPECT_EQ(crashReport.SceneValueCount(), 0u);
    platform->mLoginData->SetuserId(std::string("u-42"));

    ASSERT_TRUE(started.client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(started.client.Count("【完成预加载】"), 1u);
    EXPECT_FALSE(KDV::Asset::VersionUtil::GetCacheVersion().empty());
    EXPECT_EQ(crashReport.SceneValue("assetVersion"), KDV::Asset::VersionUtil::GetCacheVersion());
    EXPECT_EQ(crashReport.UserId(), "u-42");
}
