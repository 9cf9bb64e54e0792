// Immediate-mode batch of coloured triangles for everything that is rebuilt each
// frame: UI panels, fills and text, sprites, particles, trails, lines, the help overlay.
// Used by the OpenGL backend; one draw call per flush.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/backends/gl/gl_program.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine::gl {

// How a vertex's fragment gets its coverage.
enum class Fill : int { Solid = 0, Glyph = 1, Disc = 2 };

struct BatchVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float fill;
};

class Batch {
 public:
  // Returns the shader error, empty on success.
  std::string Init();
  ~Batch();

  // Starts a run of triangles under this view-projection; the glyph atlas stays bound.
  void Begin(const Matrix4x4& viewProjection, GLuint glyphAtlas, bool depthTest);
  void Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
  // Corners in order bottom-left, bottom-right, top-right, top-left.
  void Quad(const BatchVertex (&corners)[4]);
  // Axis-aligned rectangle in the z = depth plane.
  void Rect(float x0, float y0, float x1, float y1, Color c, Fill fill = Fill::Solid, float depth = 0);
  void End();

  static BatchVertex Vertex(Vector3 p, Vector2 uv, Color c, Fill f) {
    return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a, float(int(f))};
  }

 private:
  void Flush();

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<BatchVertex> vertices_;
};

}  // namespace engine::gl
