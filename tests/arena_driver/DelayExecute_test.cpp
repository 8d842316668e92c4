/*
 * Checks a runner that calls a delegate once per frame with a rising frame number. Start makes the
 * first call itself with frame 0, each Update makes the next, and the run ends by itself after the
 * given maximum plus one or at once through Finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "arena/battle/DelayActionData.h"
#include "arena/battle/DelayExecute.h"

using ArenaSLG::DelayActionData;
using ArenaSLG::DelayExecute;

TEST(DelayExecute, CallsFramesZeroToMaxPlusOneThenStops) {
    DelayExecute runner;
    DelayActionData data;
    std::vector<int> frames;
    runner.Start(&data, 20, [&](DelayActionData* d, int frame) {
        EXPECT_EQ(d, &data);
        frames.push_back(frame);
    });
    ASSERT_EQ(frames, std::vector<int>{0});
    for (int i = 0; i < 30; ++i) runner.Update();
    // A maximum of 20 gives frames 0 to 21, which is 22 calls: one from Start and 21 from Update.
    // The other nine updates must do nothing.
    ASSERT_EQ(frames.size(), 22u);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(frames[static_cast<size_t>(i)], i);
    EXPECT_FALSE(runner.IsRunning());
}

TEST(DelayExecute, RestartBeginsAnewAndFinishStops) {
    DelayExecute runner;
    std::vector<int> first, second;
    runner.Start(nullptr, 5, [&](DelayActionData*, int f) { first.push_back(f); });
    runner.Update();
    runner.Update();
    // Starting again while a run is active drops the old delegate, so first stays at three entries
    // and the count begins at 0 again.
    runner.Start(nullptr, 5, [&](DelayActionData*, int f) { second.push_back(f); });
    runner.Update();
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(second, (std::vector<int>{0, 1}));
    runner.Finish();
    runner.Update();
    EXPECT_EQ(second.size(), 2u);
}

TEST(DelayExecute, CallbackMayRestartTheRunner) {
    DelayExecute runner;
    std::vector<int> frames;
    int restarts = 0;
    // The delegate names itself inside its own body, so it needs a declared type rather than auto.
    // The restarts counter keeps it from starting over every time frame 1 comes round.
    ArenaSLG::ExecuteDelegate cb = [&](DelayActionData*, int f) {
        frames.push_back(f);
        if (f == 1 && restarts++ == 0) runner.Start(nullptr, 1, cb);
    };
    runner.Start(nullptr, 1, cb);
    for (int i = 0; i < 5; ++i) runner.Update();
    // 0, 1 (restart: 0), 1, 2, stop.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 1, 2}));
    EXPECT_FALSE(runner.IsRunning());
}
