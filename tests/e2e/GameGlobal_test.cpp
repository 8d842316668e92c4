// The global root in a started client: the five-finger debug gesture and the low-memory warning.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "core/Debuger.h"
#include "core/timers/Timer.h"

using namespace kdvtest;

namespace {

// The sample quits a second after it starts; these checks need the run to go on.
void CancelSampleTimers() {
    Timer::Instance()->timers.clear();
    Timer::Instance()->tempAddTimers.clear();
}

void HoldFingers(platform::engine::Engine& engine, int count) {
    engine.input().touches.assign(static_cast<size_t>(count), platform::engine::Touch{});
}

}  // namespace

TEST(GameGlobal, FiveFingersOpenTheLogWindowOnceForTenSecondsThenTheMaskIsLogError) {
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    CancelSampleTimers();
    EXPECT_EQ(Debuger::GetLogLevel(), 4) << "a test-server build starts with LogError";

    HoldFingers(*client.engine, 4);
    client.RunFrames(3);
    EXPECT_FALSE(GameGlobal::Instance()->debugEnabled);
    HoldFingers(*client.engine, 5);
    client.RunFrames(90);  // two seconds of frames with the fingers held
    EXPECT_TRUE(GameGlobal::Instance()->debugEnabled);
    EXPECT_EQ(Debuger::GetLogLevel(), 7);
    Debuger::SetLogLevel(1);  // changed meanwhile: the gesture does not raise it again
    client.RunFrames(45);
    EXPECT_EQ(Debuger::GetLogLevel(), 1);

    HoldFingers(*client.engine, 0);
    client.RunFrames(8 * 45);  // past the ten seconds
    EXPECT_FALSE(GameGlobal::Instance()->debugEnabled);
    EXPECT_EQ(Debuger::GetLogLevel(), 4);
    HoldFingers(*client.engine, 6);
    client.RunFrames(2);
    EXPECT_TRUE(GameGlobal::Instance()->debugEnabled) << "a new gesture after the window";
}

TEST(GameGlobal, LowMemoryUnloadsUnusedAssetsOnlyAfterTheGameStarted) {
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    client.RunFrames(2);
    client.engine->SendLowMemory();
    EXPECT_EQ(client.Count("内存过低，已主动执行UnloadUnusedAssets"), 0u);
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    client.engine->SendLowMemory();
    client.engine->SendLowMemory();
    EXPECT_EQ(client.Count("内存过低，已主动执行UnloadUnusedAssets"), 2u);
}
