// A compiled and linked GLSL 3.30 program with cached uniform locations.
// Used by the OpenGL backend's passes.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {
struct Matrix4x4;
struct Vector3;
struct Vector4;
}  // namespace engine

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Returns the compiler's or linker's message on failure.
  std::string Build(const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);

  void Set(const char* name, const Matrix4x4& m);
  void Set(const char* name, const Vector4& v);
  void Set(const char* name, const Vector3& v);
  void Set(const char* name, float v);
  void Set(const char* name, int v);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
