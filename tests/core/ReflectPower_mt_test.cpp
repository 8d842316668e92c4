/*
 * Looks up one type's description from eight threads at once and calls private members through it.
 * Each thread records the address it got, drives its own Counter for 500 rounds and adds any
 * mismatch to one atomic tally. The main thread joins them all before it checks the tally and
 * compares the addresses.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/ReflectPower.h"

using namespace CommonTools::Runtime;

namespace {

class Counter {
public:
    static void DeclareMembers(ReflectType& t) {
        t.Field("count", &Counter::count_).Method("Bump", &Counter::Bump).StaticMethod("Twice", &Counter::Twice);
    }

private:
    int count_ = 0;
    int Bump(int by) { return count_ += by; }
    static int Twice(int n) { return n * 2; }
};

}  // namespace

// The first look-up of a type builds its description once, whichever thread comes first; each
// thread then works on its own object.
TEST(ReflectPowerThreads, DescriptionsAreBuiltOnceAndSharedAcrossThreads) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 500;
    std::atomic<int> wrong{0};
    // Sized before any thread starts, and each thread writes only its own slot, so no lock is
    // needed.
    std::vector<const ReflectType*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            const ReflectType& type = ReflectType::Of<Counter>();
            seen[i] = &type;
            Counter counter;
            for (int r = 1; r <= kRounds; ++r) {
                // Adding 1 per round makes the r-th call return r.
                if (ReflectPower::InvokeMethod<int>("Bump", type, counter, {1}) != r) ++wrong;
                if (ReflectPower::InvokeStaticMethod<int>("Twice", type, {r}) != 2 * r) ++wrong;
            }
            if (ReflectPower::GetFieldValue<int>("count", type, counter) != kRounds) ++wrong;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    for (const ReflectType* type : seen) EXPECT_EQ(type, seen.front());
}
