/*
 * Checks lazy creation of a singleton in one thread: nothing exists before the first Instance
 * call, and later calls return the same object. A second type throws from its constructor a set
 * number of times to show that a failed creation can be retried.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Singleton.h"

namespace {

struct Plain : Singleton<Plain> {
    static inline int constructed = 0;
    int inits = 0;
    Plain() { ++constructed; }
    void Init() override { ++inits; }
};

// Fails to construct while `failures` is above zero.
struct Flaky : Singleton<Flaky> {
    static inline int failures = 0;
    static inline int constructed = 0;
    Flaky() {
        if (failures > 0) {
            --failures;
            throw std::runtime_error("not yet");
        }
        ++constructed;
    }
};

}  // namespace

TEST(SingletonTest, CreatedOnceOnFirstUseWithoutInit) {
    Plain::ResetForTests();
    Plain::constructed = 0;
    EXPECT_FALSE(Plain::HasInstance());
    Plain& a = Plain::Instance();
    Plain& b = Plain::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Plain::constructed, 1);
    // Instance constructs the object but does not call Init.
    EXPECT_EQ(a.inits, 0);
}

TEST(SingletonTest, AThrowingConstructorLeavesItUnsetAndTheNextCallTriesAgain) {
    Flaky::ResetForTests();
    // The first two calls use up the failures and throw; the third constructs.
    Flaky::failures = 2;
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    EXPECT_FALSE(Flaky::HasInstance());
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    Flaky& made = Flaky::Instance();
    EXPECT_EQ(&Flaky::Instance(), &made);
    EXPECT_EQ(Flaky::constructed, 1);
}
