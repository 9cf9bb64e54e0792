/*
 * Checks matrix layout, composition, inversion and the two projections by sending known points
 * through them. Elements are read either as (row, column) or from the flat array, which is stored
 * column by column. Points pick up the translation, directions do not, and view space looks along
 * +Z with depth projected to -1..1.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "near.h"

namespace engine {
namespace {

using testing::ExpectNear;

// Compares element by element with a tolerance, because a matrix times its computed inverse
// carries rounding; a failure prints the row and column.
void ExpectIdentity(const Matrix4x4& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
  }
}

TEST(Matrix4x4Test, IsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
  // Column 3 starts at index 3 * 4 = 12, so the translation sits in elements 12 to 14.
  EXPECT_EQ(t.m[12], 1);
  EXPECT_EQ(t.m[13], 2);
  EXPECT_EQ(t.m[14], 3);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Forward (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and moves to (12, 0, 0);
  // MultiplyVector leaves out the move.
  ExpectNear(m.MultiplyPoint3x4(Vector3::forward()), {12, 0, 0});
  ExpectNear(m.MultiplyVector(Vector3::forward()), {2, 0, 0});
  ExpectNear(m.MultiplyPoint(Vector3::forward()), {12, 0, 0});
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
  const Matrix4x4 matrices[] = {
      Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 0.5f}),
      Matrix4x4::Perspective(60, 1.5f, 0.1f, 100),
      Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 50),
  };
  for (const auto& m : matrices) {
    ExpectIdentity(m.inverse() * m);
    ExpectIdentity(m * m.inverse());
  }
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
  // Scaling Y by 0 flattens space, so no inverse exists; the answer is a matrix of zeros rather
  // than infinities.
  Matrix4x4 inv = Matrix4x4::Scale({1, 0, 1}).inverse();
  for (float v : inv.m) EXPECT_EQ(v, 0);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
  Matrix4x4 t = Matrix4x4::Translate({1, 2, 3}).transpose();
  EXPECT_EQ(t(3, 0), 1);
  EXPECT_EQ(t(0, 3), 0);
}

TEST(Matrix4x4Test, PerspectiveLooksAlongPlusZ) {
  Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  Vector3 centre = p.MultiplyPoint({0, 0, 25});
  EXPECT_NEAR(centre.x, 0, 1e-6f);
  EXPECT_NEAR(centre.y, 0, 1e-6f);
  EXPECT_GT(centre.z, -1);
  EXPECT_LT(centre.z, 1);
  // The near plane lands on -1 and the far plane on 1. This relies on MultiplyPoint dividing by w,
  // which grows with depth.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 1000}).z, 1, 1e-3f);
  // Right and up in view space stay right and up on screen.
  EXPECT_GT(p.MultiplyPoint({1, 0, 5}).x, 0);
  EXPECT_GT(p.MultiplyPoint({0, 1, 5}).y, 0);
  // The top edge of a 60 degree view at depth 1 is tan(30°).
  EXPECT_NEAR(p.MultiplyPoint({0, 0.57735f, 1}).y, 1, 1e-4f);
}

TEST(Matrix4x4Test, OrthoMapsBoxToUnitCube) {
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
  ExpectNear(o.MultiplyPoint({4, 3, 11}), {1, 1, 1});
  ExpectNear(o.MultiplyPoint({-4, -3, 1}), {-1, -1, -1});
}

TEST(Matrix4x4Test, WorldToCameraInvertsTheCameraTransform) {
  Vector3 pos{5, 2, -3};
  Quaternion rot = Quaternion::Euler(20, 45, 0);
  Matrix4x4 view = Matrix4x4::WorldToCamera(pos, rot);
  // A point 4 units ahead of the camera must come out at (0, 0, 4), wherever the camera stands and
  // however it is turned.
  ExpectNear(view.MultiplyPoint3x4(pos + rot * Vector3::forward() * 4), {0, 0, 4});
  ExpectIdentity(view * Matrix4x4::TRS(pos, rot, Vector3::one()));
}

}  // namespace
}  // namespace engine
