/*
 * Checks a 2D rectangle and a 3D axis-aligned box against hand-computed values. The rectangle is
 * built from a corner and a size, the box from a centre and half-sizes, and the tests pin how each
 * treats points on its edges.
 */
#include <gtest/gtest.h>

#include "near.h"
#include "platform/math/bounds.h"
#include "platform/math/rect.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(RectTest, EdgesAndContains) {
  Rect r{10, 20, 100, 50};
  EXPECT_EQ(r.xMax(), 110);
  EXPECT_EQ(r.yMax(), 70);
  EXPECT_EQ(r.center(), (Vector2{60, 45}));
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({109.9f, 69.9f}));
  // The far edges are exclusive: x = 110 is outside, although the near corner (10, 20) counts as
  // inside.
  EXPECT_FALSE(r.Contains({110, 30}));
  EXPECT_FALSE(r.Contains({9, 30}));
}

TEST(BoundsTest, MinMaxSizeAndEncapsulate) {
  Bounds b{{0, 0, 0}, {1, 2, 3}};
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  b.Encapsulate(Vector3{5, 0, 0});
  ExpectNear(b.min(), {-1, -2, -3});
  ExpectNear(b.max(), {5, 2, 3});
  // This box spans y 9 to 11, so of the maximum only y moves, from 2 to 11.
  b.Encapsulate(Bounds{{0, 10, 0}, {1, 1, 1}});
  ExpectNear(b.max(), {5, 11, 3});
}

TEST(BoundsTest, ContainsAndIntersects) {
  Bounds a{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(a.Contains({1, 1, 1}));
  EXPECT_FALSE(a.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(a.Intersects(Bounds{{2, 0, 0}, {1, 1, 1}}));  // touching faces
  EXPECT_FALSE(a.Intersects(Bounds{{2.5f, 0, 0}, {1, 1, 1}}));
  EXPECT_TRUE(a.Intersects(Bounds{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}));
}

}  // namespace
}  // namespace engine
