/*
 * Compiles and links a vertex and fragment shader pair, then sets uniforms by name through a cache
 * of locations. Build comes first, and Use has to precede the Set calls, since glUniform writes to
 * whichever program is current.
 */
#include "platform/backends/gl/gl_program.h"

#include <vector>

#include "platform/math/matrix4x4.h"

namespace engine::gl {
namespace {

// Empty means success. The shader name is handed back on failure too, so that Build can delete it.
std::string Compile(GLenum kind, const char* source, GLuint& shader) {
  shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(std::size_t(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  return log.data();
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

std::string GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = 0, fs = 0;
  std::string error = Compile(GL_VERTEX_SHADER, vertexSource, vs);
  if (error.empty()) error = Compile(GL_FRAGMENT_SHADER, fragmentSource, fs);
  if (error.empty()) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(program_, sizeof log, nullptr, log);
      error = log;
    }
  }
  // Attached shaders are only marked for deletion here and go away with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return error;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  // A name the program lacks is cached as -1, which glUniform calls silently ignore, so shader
  // variants may omit uniforms.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

// GL_FALSE passes the matrix untransposed, so m.m has to be in column-major order.
void GlProgram::Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m); }
void GlProgram::Set(const char* name, const Vector4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* name, const Vector3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
void GlProgram::Set(const char* name, int v) { glUniform1i(Uniform(name), v); }

}  // namespace engine::gl
