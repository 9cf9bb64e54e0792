// Tolerant comparisons for the math tests: float results are checked to a few ULP-scale units.
#pragma once

#include <gtest/gtest.h>

#include "platform/math/vector3.h"

namespace engine::testing {

inline constexpr float kTol = 1e-4f;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace engine::testing
