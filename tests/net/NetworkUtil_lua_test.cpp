/*
 * Runs one Lua script against the bound network, version and log point tables, then checks from
 * C++ what the script left in the log queue. The bindings work on the same process-wide state as
 * the C++ side, so that state is reset before the script runs and log points are reset again at
 * the end.
 */
#include "net/connection/NetworkUtil_lua.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "assets/patch/VersionUtil.h"
#include "assets/patch/VersionUtil_lua.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/script/ScriptEnv.h"

TEST(NetworkUtilScripts, UtilitiesVersionsAndLogPointsFromLua) {
    kdvtest::EngineFixture f;
    KDV::Asset::VersionUtil::ResetSources();
    LogPointManager::ResetForTests();
    LogPointManager::Instance().logUrl = "http://127.0.0.1:9/log";
    f.engine->application().version = "1.2.0";
    platform::script::ScriptEnv env;
    BindNetworkUtil(env);
    BindLogPointManager(env);
    KDV::Asset::BindVersionUtil(env);
    env.DoString(R"(
        assert(NetworkUtil.IsIPAddress("::1") == true)
        assert(NetworkUtil.IsIPAddress(nil) == false)
        assert(NetworkUtil.GetIPFromDomain("http://localhost", "9.9.9.9") == "127.0.0.1")
        assert(NetworkUtil.CheckNetwork() == true)
        local v = KDV.Asset.VersionUtil
        assert(v.CompareVersion("1.0.9", "1.0.10") == true)
        assert(v.GetLocalVersion() == "1.2.0")
        local two = v.GetTwoVersion()
        assert(two[1] == "1.2.0" and two[2] == "1.2.0")
        assert(v.GetBundlesUrl() == nil)
        LogPointManager.SendLogPoint("LUA_EVENT", "CUSTOM_POINT", 7, "k", "v")
    )");
    auto& queue = LogPointManager::Instance().mLogQueue;
    // The script's own pair leads the record, the event name follows as the second entry, and the
    // number 7 is stored as text in the fourth.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front()[0].first, "k");
    EXPECT_EQ(queue.front()[1].second, "LUA_EVENT");
    EXPECT_EQ(queue.front()[3].second, "7");
    // A custom key named event_type is refused, and the error raised inside the script reaches C++
    // as an exception.
    EXPECT_THROW(env.DoString(R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, "event_type", "x"))"),
                 std::exception);
    LogPointManager::ResetForTests();
}
