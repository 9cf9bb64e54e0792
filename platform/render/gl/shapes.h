// Procedural looks for sprite and image names (the game ships no picture files): discs,
// rings, the gun-sight reticle, arrows, and filled parts of rectangles (bars, radial dials).
// Used by the UI and effects passes.
#pragma once

#include <string_view>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"
#include "platform/render/gl/batch.h"

namespace engine::gl {

enum class Shape { Rect, Disc, Ring, Reticle, Arrow };

// By the words in the picture's name: "circle"/"ball"/"dot"/"knob" → Disc, "ring" → Ring,
// "reticle"/"sight" → Reticle, "arrow" → Arrow, anything else a rectangle.
Shape ShapeFor(std::string_view pictureName);

// A shape filling an axis-aligned screen or plane rectangle at depth z.
void DrawShape(Batch& batch, Shape shape, const Rect& r, Color c, float z = 0);
// A shape on an arbitrary quad: centre plus half-extent axes (sprites in the world).
void DrawShape(Batch& batch, Shape shape, Vector3 centre, Vector3 halfRight, Vector3 halfUp, Color c);

// The part of r an Image fill shows: horizontal/vertical from an edge, or a radial sweep.
// method/origin follow the Image's numbering (0 horizontal, 1 vertical, 2..4 radial 90/180/360).
void DrawFilledRect(Batch& batch, const Rect& r, Color c, int method, int origin, float amount, bool clockwise);

}  // namespace engine::gl
