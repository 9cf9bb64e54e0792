// Procedural looks for sprite and image names (the game ships no picture files): discs,
// rings, the gun-sight reticle, arrows, flags, rolling hills, panels, and filled parts of rectangles.
// Used by the UI and effects passes.
#pragma once

#include <string_view>

#include "platform/backends/gl/batch.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"

namespace engine::gl {

enum class Shape { Rect, Disc, Ring, Reticle, Arrow, ArrowHead, Flag, Hills, Panel };

// By the words in the picture's name: "circle"/"ball"/"dot"/"knob" → Disc, "ring" → Ring,
// "reticle"/"sight" → Reticle, "…_head" of an arrow → ArrowHead (tip along +right), "…_body" → Rect,
// "arrow" → Arrow, "flag" → Flag, "hills" → Hills, "panel"/"button" → Panel, "marker" → Ring,
// anything else a rectangle.
Shape ShapeFor(std::string_view pictureName);

// A shape filling an axis-aligned screen or plane rectangle at depth z.
void DrawShape(Batch& batch, Shape shape, const Rect& r, Color c, float z = 0);
// A shape on an arbitrary quad: centre plus half-extent axes (sprites in the world).
void DrawShape(Batch& batch, Shape shape, Vector3 centre, Vector3 halfRight, Vector3 halfUp, Color c);

// The colour a picture has of its own, which the sprite's or image's colour tints: buttons are
// orange, panels dark blue, hills take the ground colour of their theme word ("day", "dusk",
// "snow") to meet the plain fill below them; everything else is white.
Color PictureColor(std::string_view pictureName);

// The part of r an Image fill shows: horizontal/vertical from an edge, or a radial sweep.
// method/origin follow the Image's numbering (0 horizontal, 1 vertical, 2..4 radial 90/180/360).
// A ring swept all round (360) shows that part of the ring; anything else fills its rectangle.
void DrawFilled(Batch& batch, Shape shape, const Rect& r, Color c, int method, int origin, float amount, bool clockwise);

}  // namespace engine::gl
