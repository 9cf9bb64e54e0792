/*
 * Checks two lookups that go from a picture's name to how it is drawn: ShapeFor gives its shape
 * and PictureColor its colour.
 */
#include "platform/backends/gl/shapes.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

TEST(PictureShapes, NamesPickTheirLook) {
  // Rows that share a word show which part of the name decides: Marker is a Ring but Marker_Arrow
  // an Arrow, and arrow_head is an ArrowHead while arrow_body is a Rect. The empty name also gets
  // Rect.
  const struct {
    const char* name;
    Shape shape;
  } cases[] = {
      {"ball", Shape::Disc},        {"Reticle", Shape::Reticle},   {"hills_day", Shape::Hills},
      {"flag", Shape::Flag},        {"arrow_head", Shape::ArrowHead}, {"wind_head", Shape::ArrowHead},
      {"arrow_body", Shape::Rect},  {"wind_body", Shape::Rect},    {"Marker_Arrow", Shape::Arrow},
      {"button", Shape::Panel},     {"panel", Shape::Panel},       {"fill", Shape::Rect},
      {"Marker", Shape::Ring},      {"", Shape::Rect},
  };
  for (const auto& c : cases) EXPECT_EQ(ShapeFor(c.name), c.shape) << c.name;
}

TEST(PictureShapes, HillsMeetThePlainFillOfTheirTheme) {
  // The scene lays a plain fill in the theme's colour below each hills picture.
  EXPECT_EQ(PictureColor("hills_day"), (Color{0.45f, 0.7f, 0.4f, 1}));
  EXPECT_EQ(PictureColor("hills_dusk"), (Color{0.5f, 0.3f, 0.45f, 1}));
  EXPECT_EQ(PictureColor("hills_snow"), (Color{0.8f, 0.85f, 0.95f, 1}));
  EXPECT_EQ(PictureColor("ball"), Color::white());
}

}  // namespace
}  // namespace engine::gl
