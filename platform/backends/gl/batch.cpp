/*
 * Collects coloured triangles in memory and draws them with a single shader program that handles
 * plain fills, glyphs and discs. Init must succeed once with a GL context current; after that each
 * run goes Begin, shapes, End. Begin sets the matrix, texture and blend state that Flush relies
 * on, so changing them mid-run affects triangles still waiting.
 */
#include "platform/backends/gl/batch.h"

#include <cstddef>

namespace engine::gl {
namespace {

// The fill kind travels as a float, so adding 0.5 before the cut to int guards against a value
// landing just under its whole number.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out int vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = int(aFill + 0.5);
  gl_Position = uViewProjection * vec4(aPos, 1.0);
}
)";

// A disc's distance d is 0 at the quad's centre, 1 at the edge midpoints and about 1.41 in the
// corners, which are discarded; fwidth makes the soft rim about a pixel wide.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vFill;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  float coverage = 1.0;
  if (vFill == 1) {
    coverage = texture(uGlyphs, vUv).r;
  } else if (vFill == 2) {
    float d = length(vUv * 2.0 - 1.0);
    float edge = max(fwidth(d), 1e-3);
    coverage = 1.0 - smoothstep(1.0 - edge, 1.0, d);
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
  if (fragColor.a <= 0.002) discard;
}
)";

// 24576 vertices, a multiple of 3, so Triangle hits it exactly and flushes before the reserved
// storage has to grow.
constexpr std::size_t kFlushAt = 6 * 4096;

}  // namespace

std::string Batch::Init() {
  if (auto error = program_.Build(kVertex, kFragment); !error.empty()) return error;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = GLsizei(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, fill)));
  glBindVertexArray(0);
  vertices_.reserve(kFlushAt);
  return {};
}

Batch::~Batch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Batch::Begin(const Matrix4x4& viewProjection, GLuint glyphAtlas, bool depthTest) {
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uGlyphs", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphAtlas);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of 1 so an opaque target stays opaque: 0.5 drawn over 1 gives
  // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  // Transparent things test depth but do not hide each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
}

void Batch::Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  if (vertices_.size() >= kFlushAt) Flush();
}

void Batch::Quad(const BatchVertex (&q)[4]) {
  Triangle(q[0], q[1], q[2]);
  Triangle(q[0], q[2], q[3]);
}

void Batch::Rect(float x0, float y0, float x1, float y1, Color c, Fill fill, float depth) {
  Quad({Vertex({x0, y0, depth}, {0, 0}, c, fill), Vertex({x1, y0, depth}, {1, 0}, c, fill),
        Vertex({x1, y1, depth}, {1, 1}, c, fill), Vertex({x0, y1, depth}, {0, 1}, c, fill)});
}

void Batch::End() {
  Flush();
  // Depth writes must come back on, since glClear leaves the depth buffer alone while they are
  // off.
  glDepthMask(GL_TRUE);
}

void Batch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(BatchVertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  vertices_.clear();
}

}  // namespace engine::gl
