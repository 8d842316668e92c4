/*
 * Exercises Loom with real threads: actions handed to the main thread and jobs run in a limited
 * number of slots. Queued actions wait until the test steps a frame, while jobs start on their own
 * threads and are observed through atomics. Waiting is done by polling with a time limit or at a
 * gate, so a fault shows as a failed check and not as an endless run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "core/Loom.h"

namespace {

using namespace std::chrono_literals;

// A gate that jobs wait at until the test opens it (bounded, so no test can hang).
class Gate {
public:
    void Open() {
        {
            // The flag changes under the lock, and the notification follows after its release so
            // that a woken job does not run straight into a held mutex. The gate stays open, so
            // later arrivals pass at once.
            std::lock_guard lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(m_);
        // The condition covers spurious wake-ups and a gate opened before the job arrived. The
        // result is false if ten seconds pass first.
        return cv_.wait_for(lock, 10s, [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

template <class Pred>
bool Eventually(Pred pred) {
    // Thirty seconds exceed the ten a job may spend at the gate, so even a job that gave up there
    // can still finish in time.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class LoomThreads : public ::testing::Test {
protected:
    void SetUp() override {
        Loom::ResetForTests();
        ASSERT_NE(Loom::Instance(), nullptr);
        env.Step(1, 0.1);
        // Slots must be free before a test starts, or its counts would include foreign jobs.
        ASSERT_TRUE(Eventually([] { return Loom::numThreads() == 0; }));
    }
    void TearDown() override { Loom::ResetForTests(); }
    kdvtest::EngineFixture env;
};

TEST_F(LoomThreads, ActionsFromSeveralThreadsRunInTheNextStepInEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::pair<int, int>> ran;  // main thread only
    {
        std::vector<std::thread> producers;
        for (int t = 0; t < kThreads; ++t)
            producers.emplace_back([t, &ran] {
                for (int i = 0; i < kEach; ++i) Loom::QueueOnMainThread([t, i, &ran] { ran.emplace_back(t, i); });
            });
        // Joining first ensures that all 800 actions are queued before the single step below.
        for (auto& p : producers) p.join();
    }
    env.Step(1, 0.1);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
    std::map<int, int> next;
    // Threads may interleave freely, but within each one the numbers must run 0, 1, 2 and so on.
    // The expected number is reset after a mismatch, so one gap is reported once.
    for (auto [t, i] : ran) {
        EXPECT_EQ(i, next[t]) << "thread " << t;
        next[t] = i + 1;
    }
}

TEST_F(LoomThreads, ANinthJobWaitsForAFreeSlot) {
    Gate gate;
    std::atomic<int> started{0};
    for (int i = 0; i < Loom::maxThreads; ++i)
        Loom::RunAsync([&] {
            ++started;
            gate.Wait();
        });
    // The slot is taken by the time RunAsync returns, even if the job has not begun; the next line
    // waits for the actual start.
    EXPECT_EQ(Loom::numThreads(), Loom::maxThreads);
    ASSERT_TRUE(Eventually([&] { return started.load() == Loom::maxThreads; }));

    std::atomic<bool> ninthQueued{false}, ninthRan{false};
    // RunAsync blocks its caller when no slot is free, so it gets a thread of its own and the test
    // can still open the gate.
    std::thread caller([&] {
        Loom::RunAsync([&] { ninthRan = true; });
        ninthQueued = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ninthQueued.load());  // still waiting on its own thread
    gate.Open();
    caller.join();
    EXPECT_TRUE(ninthQueued.load());
    // The jobs refer to local variables, so the test also waits until no slot is in use before it
    // returns.
    EXPECT_TRUE(Eventually([&] { return ninthRan.load() && Loom::numThreads() == 0; }));
}

TEST_F(LoomThreads, ThrowingJobsGiveTheirSlotsBack) {
    // Three times as many jobs as slots: if a throwing job kept its slot, this loop would block
    // once all were used up.
    for (int i = 0; i < 3 * Loom::maxThreads; ++i) Loom::RunAsync([] { throw std::runtime_error("job failed"); });
    ASSERT_TRUE(Eventually([] { return Loom::numThreads() == 0; }));
    std::atomic<bool> ran{false};
    Loom::RunAsync([&] { ran = true; });
    EXPECT_TRUE(Eventually([&] { return ran.load(); }));
    // Each failure is written down, not swallowed.
    const auto entries = env.log.entries();
    ASSERT_EQ(entries.size(), size_t{3 * Loom::maxThreads});
    for (const auto& e : entries) EXPECT_EQ(e.text, "Loom job failed: job failed");
}

TEST_F(LoomThreads, AJobHandsItsResultToTheMainThread) {
    std::atomic<bool> queued{false};
    std::thread::id ranOn;
    Loom::RunAsync([&] {
        Loom::QueueOnMainThread([&] { ranOn = std::this_thread::get_id(); });
        // Set after the action is queued, so the step below is certain to find it.
        queued = true;
    });
    ASSERT_TRUE(Eventually([&] { return queued.load(); }));
    env.Step(1, 0.1);
    // An id that was not assigned matches no running thread, so this also fails if the action did
    // not run.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
