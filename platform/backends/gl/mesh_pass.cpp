/*
 * Draws the 3D part of a frame: a depth map seen from the light, the sky gradient, then meshes and
 * terrain with lighting, shadows and fog. RenderShadows runs first and leaves the light's matrix
 * and a ready flag, from which DrawMeshes picks the shadowed or plain program. For each camera
 * DrawSky precedes DrawMeshes, because it paints the whole viewport without touching depth. Mesh
 * geometry passes through the shared cache, so shadow and colour drawing use the same GPU buffers.
 */
#include "platform/backends/gl/mesh_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain_surface.h"

namespace engine::gl {
namespace {

// vLight is the position in the light's clip space, which the fragment shader turns into shadow
// map coordinates. Normals go through their own matrix so that they stay perpendicular to the
// surface under uneven scaling.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Compiled twice, with and without the shadow lookups: the software rasteriser would run
// the nine shadow samples even where a uniform switched them off.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uPattern;
uniform vec2 uTextureOffset;
out vec4 fragColor;

float ShadowAt(vec3 n) {
#if SHADOWS == 0
  return 1.0;
#else
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - abs(dot(n, -uLightDirection)));
  vec2 texel = vec2(1.0 / 2048.0);
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
  return lit / 9.0;
#endif
}

void main() {
  vec4 base = uColor * vColor;
  vec2 uv = vUv + uTextureOffset;
  if (uPattern == 1) {
    // Track links: dark grooves across the belt.
    base.rgb *= 0.55 + 0.45 * step(0.35, fract(uv.x * 10.0));
  } else if (uPattern == 2) {
    base.rgb *= 0.94 + 0.06 * mod(floor(uv.x * 4.0) + floor(uv.y * 4.0), 2.0);
  }
  vec3 color = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0) * ShadowAt(n);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient + uLightColor * diffuse);
  }
  if (uFogRange.y > uFogRange.x) {
    float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor, f * f);
  }
  fragColor = vec4(color, base.a);
}
)";

// Reads just the position, so it can draw from the same vertex arrays as the lit program.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPos, 1.0); }
)";

// Empty because depth is written without any shader output, and the shadow framebuffer has no
// colour attachment.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The view ray is linear across the screen, so the vertices carry it and each pixel only
// normalises it.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform vec3 uRayForward;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
out vec3 vRay;
out float vHeight;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vRay = uRayForward + uRayRight * p.x + uRayUp * p.y;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// In perspective the blend follows the height of the unit view ray: a level ray gives t 0.1, and
// from a height of about 0.41 the top colour is reached. The square root makes the change quickest
// near the horizon. Orthographic views have no spreading rays, so they use the height on screen.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
in float vHeight;
uniform int uOrthographic;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float t = uOrthographic == 1 ? vHeight : clamp(normalize(vRay).y * 2.2 + 0.1, 0.0, 1.0);
  fragColor = vec4(mix(uHorizon, uTop, sqrt(t)), 1.0);
}
)";

Matrix4x4 ViewProjection(const Camera& c) { return c.projectionMatrix() * c.worldToCameraMatrix(); }

// Textures are drawn as patterns: track links for a track texture (or a track material
// without one), a faint check for any other texture.
int PatternFor(const Material& m) {
  // The texture name takes precedence over the material name. An untextured "TankTracks" gives 1,
  // an untextured "Steel" 0, and a texture "Sand" 2.
  std::string lower = m.mainTexture.empty() ? m.name : m.mainTexture;
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  if (lower.find("track") != std::string::npos) return 1;
  return m.mainTexture.empty() ? 0 : 2;
}

}  // namespace

// Returns an empty string on success, otherwise a message naming the stage that failed. The
// default framebuffer is bound again at the end.
std::string MeshPass::Init() {
  for (int shadows : {0, 1}) {
    // The version directive has to come before the define and the shader text, so kLitFragment
    // carries none and gets it here.
    const std::string fragment = "#version 330 core\n#define SHADOWS " + std::to_string(shadows) + "\n" + kLitFragment;
    if (auto e = (shadows ? litShadowed_ : lit_).Build(kLitVertex, fragment.c_str()); !e.empty()) return "mesh shader: " + e;
  }
  if (auto e = depth_.Build(kDepthVertex, kDepthFragment); !e.empty()) return "shadow shader: " + e;
  if (auto e = sky_.Build(kSkyVertex, kSkyFragment); !e.empty()) return "sky shader: " + e;
  // A core profile refuses to draw without a bound vertex array, even though the sky reads no
  // attributes.
  glGenVertexArrays(1, &skyVao_);
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // ShadowAt writes its texel step as 1/2048 instead of taking it from kShadowSize, so the two
  // have to be changed together.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a sampler2DShadow lookup return the result of a depth comparison: 1 where the tested
  // depth is no greater than the stored one, meaning lit. Linear filtering smooths these results,
  // and ShadowAt averages nine lookups for a soft edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // With no colour attachment, drawing and reading are set to none; otherwise GL 3.3 can report
  // the framebuffer as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete ? "" : "the shadow map framebuffer is incomplete";
}

MeshPass::~MeshPass() {
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Returns whether anything was drawn; a renderer without a filter or mesh is skipped. The program
// must already be in use.
bool MeshPass::Draw(MeshRenderer& r, GlProgram& program, bool withNormals) {
  auto* filter = r.gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return false;
  return Draw(filter->mesh, r.transform().localToWorldMatrix(), program, withNormals);
}

bool MeshPass::Draw(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, GlProgram& program,
                    bool withNormals) {
  // Tested before the cache is asked, so an empty mesh never takes up GPU buffers.
  if (mesh->triangles().empty()) return false;
  const GpuMesh& gpu = cache_.Get(mesh);
  // A mesh whose triangles all had invalid indices ends up with nothing to draw.
  if (gpu.indexCount == 0) return false;
  program.Set("uModel", model);
  // The inverse transpose keeps normals right under uneven scale. The depth program has no
  // normals, so shadow drawing saves the inversion.
  if (withNormals) program.Set("uNormalMatrix", model.inverse().transpose());
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  return true;
}

void MeshPass::RenderShadows(const Light* light, const Camera& focus, const std::vector<MeshRenderer*>& casters,
                             const std::vector<const TerrainSurface*>& terrains) {
  // Cleared first so that each early return leaves DrawMeshes with the unshadowed program instead
  // of an old map.
  shadowsReady_ = false;
  if (!light || !light->shadows || focus.orthographic) return;
  // One fixed box of the world around what the camera looks at, seen from the light.
  constexpr float kExtent = 45, kDepth = 200;
  // The centre lies 27 units ahead of the camera, so more of the 90 unit wide box falls in front
  // of it than behind.
  const Vector3 centre = focus.transform().position() + focus.transform().forward() * (kExtent * 0.6f);
  const Quaternion rotation = light->transform().rotation();
  // The eye steps back half the depth, putting the centre midway through the box. With the camera
  // at the origin facing +z and the light pointing straight down, the centre is (0, 0, 27) and the
  // eye (0, 100, 27).
  const Vector3 eye = centre - (rotation * Vector3::forward()) * (kDepth * 0.5f);
  lightViewProjection_ =
      Matrix4x4::Ortho(-kExtent, kExtent, -kExtent, kExtent, 0.1f, kDepth) * Matrix4x4::WorldToCamera(eye, rotation);

  // The shadow map has its own size, so the caller's viewport is saved here and put back at the
  // end.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  // Depth writes have to be on for this clear to work; GlRenderer::Draw switches them on before
  // calling.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Both sides of a surface cast shadows, so winding does not matter here.
  glDisable(GL_CULL_FACE);
  depth_.Use();
  depth_.Set("uViewProjection", lightViewProjection_);
  for (MeshRenderer* r : casters) Draw(*r, depth_, false);
  for (const TerrainSurface* s : terrains) Draw(s->mesh(), s->owner()->transform().localToWorldMatrix(), depth_, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  shadowsReady_ = true;
}

void MeshPass::DrawSky(const Camera& camera, const SkyColors& sky) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky_.Use();
  const Transform& t = camera.transform();
  // The constant turns degrees into radians. A 60 degree field of view gives 0.577, and at 16:9
  // the right vector is scaled by about 1.026, so the corner rays match the camera's edges.
  const float tanY = std::tan(camera.fieldOfView * 0.5f * 0.0174532925f);
  sky_.Set("uRayForward", t.forward());
  sky_.Set("uRayRight", t.right() * (tanY * camera.aspect()));
  sky_.Set("uRayUp", t.up() * tanY);
  sky_.Set("uOrthographic", camera.orthographic ? 1 : 0);
  sky_.Set("uTop", Vector3{sky.top.r, sky.top.g, sky.top.b});
  sky_.Set("uHorizon", Vector3{sky.horizon.r, sky.horizon.g, sky.horizon.b});
  glBindVertexArray(skyVao_);
  // One oversized triangle covers the screen: vertex numbers 0, 1 and 2 become (-1, -1), (3, -1)
  // and (-1, 3), and the rest is clipped away.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Left off, this would make the depth clear of the next camera do nothing.
  glDepthMask(GL_TRUE);
}

// Expects meshes grouped by material to save uniform updates, though any order draws correctly by
// depth for opaque ones. A null light shows the plain colours.
void MeshPass::DrawMeshes(const Camera& camera, const Light* light, const std::vector<MeshRenderer*>& meshes,
                          const std::vector<const TerrainSurface*>& terrains, Color fog) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  // Our meshes wind clockwise towards the viewer, and the shader turns normals by the face seen.
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GlProgram& lit = shadowsReady_ ? litShadowed_ : lit_;
  lit.Use();
  lit.Set("uViewProjection", ViewProjection(camera));
  lit.Set("uLightViewProjection", lightViewProjection_);
  lit.Set("uCameraPosition", camera.transform().position());
  lit.Set("uFogColor", Vector3{fog.r, fog.g, fog.b});
  // Fog belongs to the open battlefield; flat orthographic scenes keep their colours.
  const float fogEnd = std::min(camera.farClipPlane, 420.f);
  // A range of 0 to 0 switches fog off in the shader. With an end of 420 fog starts at 84; at
  // distance 252 the fraction is 0.5, which is squared to a quarter of fog colour.
  glUniform2f(lit.Uniform("uFogRange"), camera.orthographic ? 0.f : fogEnd * 0.2f, camera.orthographic ? 0.f : fogEnd);
  lit.Set("uLit", light ? 1 : 0);
  if (light) {
    const Vector3 d = light->transform().forward().normalized();
    const Color c = light->color * light->intensity;
    // This is the way the light travels; the shader negates it to point towards the light.
    lit.Set("uLightDirection", d);
    lit.Set("uLightColor", Vector3{c.r, c.g, c.b} * 0.85f);
    lit.Set("uSkyAmbient", Vector3{0.42f, 0.46f, 0.52f});
    lit.Set("uGroundAmbient", Vector3{0.25f, 0.23f, 0.2f});
  }
  // The sampler reads texture unit 1. Unit 0 is made active again afterwards so that later binds
  // do not replace the shadow map there.
  lit.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  const Material* last = nullptr;
  for (MeshRenderer* r : meshes) {
    const Material* m = r->sharedMaterial.get();
    // last starts as null, so without the second test a leading renderer with no material would be
    // drawn with uniforms never set for it.
    if (m != last || !m) {
      // A renderer without a material shows plain dark steel rather than a glare.
      const Color c = m ? m->color() : Color{0.42f, 0.42f, 0.4f, 1};
      lit.Set("uColor", Vector4{c.r, c.g, c.b, c.a});
      lit.Set("uPattern", m ? PatternFor(*m) : 0);
      const Vector2 offset = m ? m->mainTextureOffset() : Vector2{};
      glUniform2f(lit.Uniform("uTextureOffset"), offset.x, offset.y);
      last = m;
    }
    Draw(*r, lit, true);
  }
  if (!camera.orthographic) {
    // The last mesh's colour, pattern and offset are still set, so they are reset; the terrain
    // then shows its vertex colours unchanged.
    lit.Set("uColor", Vector4{1, 1, 1, 1});
    lit.Set("uPattern", 0);
    glUniform2f(lit.Uniform("uTextureOffset"), 0, 0);
    for (const TerrainSurface* s : terrains) Draw(s->mesh(), s->owner()->transform().localToWorldMatrix(), lit, true);
  }
  // Back to GL's default winding, so later passes do not inherit the reversed one.
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace engine::gl
