#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/math/MathTypes.h"

namespace kdvtest {

// Component-wise closeness of two positions, naming what was compared on a failure.
inline void ExpectNear(const platform::engine::Vector3& actual, const platform::engine::Vector3& expected,
                       const std::string& what, double tolerance = 1e-4) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace kdvtest
