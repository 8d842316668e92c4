/*
 * Checks the geometry helpers of TransformUtil with plain numbers, so no engine fixture is built.
 * The cases cover the length between two points, the point at a fraction of a segment and the
 * point at a given distance from its start. Vector3 results are compared axis by axis within 1e-4,
 * which absorbs float rounding.
 */
#include <gtest/gtest.h>

#include "ui/objects/TransformUtil.h"

using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformUtilMath, DistancesIn2DAnd3D) {
    EXPECT_FLOAT_EQ(TransformUtil::GetDistance_F(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(TransformUtil::GetDistance(Vector2{1, 1}, Vector2{4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(TransformUtil::GetDistance(Vector3{0, 0, 0}, Vector3{2, 3, 6}), 7.0f);
}

TEST(TransformUtilMath, PointForPercentIsNotClamped) {
    const Vector3 start{1, 2, 3}, end{4, 6, 3};
    struct Case {
        float percent;
        Vector3 expected;
    };
    // The expected points follow start + (end - start) * percent with a difference of (3, 4, 0).
    // So 2 lands past the end at (7, 10, 3) and -1 lands before the start at (-2, -2, 3).
    for (const Case& c :
         {Case{0, start}, Case{1, end}, Case{0.5f, {2.5f, 4, 3}}, Case{2, {7, 10, 3}}, Case{-1, {-2, -2, 3}}}) {
        SCOPED_TRACE(c.percent);
        ExpectNear(TransformUtil::GetBetweenPointForPercent(start, end, c.percent), c.expected);
    }
    const Vector2 p = TransformUtil::GetBetweenPointForPercent(Vector2{0, 0}, Vector2{0, 10}, 2);
    EXPECT_NEAR(p.y, 20, 1e-4f);
}

TEST(TransformUtilMath, PointForDistanceWalksAlongTheUnitDirection) {
    ExpectNear(TransformUtil::GetBetweenPointForDistance(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 3), {0, 0, 3});
    // The segment is 10 long, yet a distance of 30 gives z 30: the end point sets the direction
    // and does not limit the distance.
    ExpectNear(TransformUtil::GetBetweenPointForDistance(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 30), {0, 0, 30});
    // Equal start and end: the unit vector is zero, so any distance stays at start.
    ExpectNear(TransformUtil::GetBetweenPointForDistance(Vector3{5, 5, 5}, Vector3{5, 5, 5}, 100), {5, 5, 5});
    const Vector2 s = TransformUtil::GetBetweenPointForDistance(Vector2{2, 2}, Vector2{2, 2}, 7);
    EXPECT_EQ(s, (Vector2{2, 2}));
    // Below the engine's 0.00001 length the direction counts as zero as well.
    ExpectNear(TransformUtil::GetBetweenPointForDistance(Vector3{0, 0, 0}, Vector3{0, 0, 1e-6f}, 5), {0, 0, 0});
}
