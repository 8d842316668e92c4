/*
 * Races eight threads to the first Instance call and checks that they all get one object,
 * constructed once. A slow constructor keeps the race open, and a shared flag releases the threads
 * together. Five rounds repeat this, each starting from a reset singleton.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/Singleton.h"

namespace {

struct Slow : Singleton<Slow> {
    static inline std::atomic<int> constructed{0};
    Slow() {
        ++constructed;
        // Widen the window in which other threads may arrive.
        for (int i = 0; i < 20000; ++i) std::this_thread::yield();
    }
    int payload = 42;
};

}  // namespace

TEST(SingletonThreadTest, ConcurrentFirstCallsShareOneInstanceBuiltOnce) {
    for (int round = 0; round < 5; ++round) {
        // The reset makes the next Instance call construct again; the counter is zeroed after it
        // and before any thread exists.
        Slow::ResetForTests();
        Slow::constructed = 0;
        constexpr int kThreads = 8;
        std::atomic<bool> go{false};
        std::vector<Slow*> seen(kThreads, nullptr);
        std::vector<int> payloads(kThreads, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                while (!go.load()) std::this_thread::yield();
                seen[i] = &Slow::Instance();
                // Reading 42 shows that no thread was handed a half-built object.
                payloads[i] = seen[i]->payload;
            });
        go = true;
        for (auto& t : threads) t.join();
        EXPECT_EQ(Slow::constructed.load(), 1);
        for (int i = 0; i < kThreads; ++i) {
            EXPECT_EQ(seen[i], seen[0]);
            EXPECT_EQ(payloads[i], 42);
        }
    }
}
