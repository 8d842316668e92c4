/*
 * Checks the wall clock, the duration texts, the engine time settings and the component that
 * destroys its object after a delay. The clock tests switch the process time zone through a scope
 * object, which puts the old zone back when it ends. The text tests are tables of seconds and
 * expected strings. The engine tests step frames by hand, so elapsed time is exact and nothing
 * waits.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "core/AutoDestroy.h"
#include "core/timers/TimeUtil.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

// Sets TZ for one scope and restores it.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // Copied into a string at once, because setenv can invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; local time conversions may otherwise keep the old
        // zone.
        tzset();
    }
    ~ZoneScope() {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(TimeUtilClock, CurrentTimeIsUtcMillisecondsAlsoInADaylightSavingZone) {
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        ZoneScope scope(zone);
        // std::time gives whole seconds, so the upper bound gets an extra second. At 5.7 s the
        // bounds are 5000 and 6000 around a value of 5700.
        const int64_t before = static_cast<int64_t>(std::time(nullptr)) * 1000;
        const int64_t now = TimeUtil::CurrentTime();
        const int64_t after = static_cast<int64_t>(std::time(nullptr)) * 1000 + 1000;
        EXPECT_GE(now, before) << zone;
        EXPECT_LE(now, after) << zone;
    }
}

TEST(TimeUtilClock, AZoneInSummerTimeReallyIsShifted) {
    // Guards the test above: the zone data must be present for it to mean anything.
    ZoneScope scope("Europe/Berlin");
    // The C library counts years from 1900 and months from 0, so 6 is July. The -1 lets mktime
    // work out whether summer time applies.
    std::tm july{};
    july.tm_year = 2026 - 1900;
    july.tm_mon = 6;
    july.tm_mday = 15;
    july.tm_hour = 12;
    july.tm_isdst = -1;
    const std::time_t t = std::mktime(&july);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Noon in Berlin in July is two hours ahead of UTC, hence 10.
    EXPECT_EQ(utc.tm_hour, 10) << "no zone data for Europe/Berlin";
}

TEST(TimeUtilTexts, ClockTexts) {
    struct Case {
        int t;
        bool three;
        const char* expected;
    };
    // Negative times show as zero. The two-part form is minutes and seconds below an hour and
    // hours and minutes from there on, so 61 and 3661 both give "01:01". Hours do not wrap at a
    // day: 360000 / 3600 = 100.
    const Case cases[] = {{-1, false, "00:00"},     {-1, true, "00:00:00"}, {0, false, "00:00"},
                          {59, false, "00:59"},     {59, true, "00:00:59"}, {61, false, "01:01"},
                          {61, true, "00:01:01"},   {3661, false, "01:01"}, {3661, true, "01:01:01"},
                          {360000, false, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::ParseTime(c.t, c.three), c.expected) << c.t << " " << c.three;
}

TEST(TimeUtilTexts, LargestUnitTexts) {
    // Smaller units are cut off, not rounded: 3601 gives "1h 0m" and loses its second. Exactly two
    // hours gives just "2h", while exactly one day keeps its "0h".
    const std::pair<int, const char*> two[] = {{3601, "1h 0m"},  {7200, "2h"},  {90000, "1d 1h"},
                                               {86400, "1d 0h"}, {-3, "0s"},    {59, "59s"},
                                               {60, "1m"},       {61, "1m 1s"}, {3660, "1h 1m"}};
    for (auto [t, expected] : two) EXPECT_EQ(TimeUtil::ParseTime2(t), expected) << t;
    // Negative input is not clamped here. The remainder keeps its sign, so -65 leaves -5 after
    // whole minutes and the minute itself is not shown.
    const std::pair<int, const char*> three[] = {{3600, "1h0m0s"},    {59, "59s"},  {-5, "-5s"}, {-65, "-5s"},
                                                 {90061, "1d1h1m1s"}, {61, "1m1s"}, {0, "0s"}};
    for (auto [t, expected] : three) EXPECT_EQ(TimeUtil::ParseTime3(t), expected) << t;
    // 90061 is 86400 + 3600 + 61. The flag splits off the day; without it the day is folded into
    // 25 hours.
    EXPECT_EQ(TimeUtil::ParseTime4(90061, true), "1d 01:01:01");
    EXPECT_EQ(TimeUtil::ParseTime4(90061, false), "25:01:01");
    EXPECT_EQ(TimeUtil::ParseTime4(3661, true), "01:01:01");
}

TEST(TimeUtilEngine, TimeScaleAndFixedStepReachTheEngine) {
    kdvtest::EngineFixture env;
    TimeUtil::SetTimeScale(0.5f);
    TimeUtil::SetFixedTimestep(0.05f);
    EXPECT_FLOAT_EQ(platform::engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(platform::engine::Time::fixedDeltaTime(), 0.05f);
}

TEST(AutoDestroyLifetime, DestroysItsObjectAfterItsScaledTime) {
    kdvtest::EngineFixture env;
    using platform::engine::Ref;
    using platform::engine::SceneObject;
    auto* zero = SceneObject::Create("zero");
    zero->AddComponent<AutoDestroy>()->time = 0;
    auto* half = SceneObject::Create("half");
    half->AddComponent<AutoDestroy>()->time = 0.5f;
    Ref<SceneObject> zeroRef(zero), halfRef(half);
    env.Step(1, 0.2);  // first update: time 0 is reached at once
    EXPECT_TRUE(zeroRef == nullptr);
    // 0.4 s counted so far, still short of 0.5.
    env.Step(1, 0.2);
    EXPECT_FALSE(halfRef == nullptr);
    env.Step(1, 0.2);  // 0.6 s counted after three updates
    EXPECT_TRUE(halfRef == nullptr);

    auto* frozen = SceneObject::Create("frozen");
    frozen->AddComponent<AutoDestroy>()->time = 0.1f;
    Ref<SceneObject> frozenRef(frozen);
    // The 20 steps below make 4 s of frame time, far beyond 0.1 s, but at scale 0 none of it
    // counts.
    platform::engine::Time::SetTimeScale(0);
    env.Step(20, 0.2);
    EXPECT_FALSE(frozenRef == nullptr);
}

}  // namespace
