/*
 * Draws a whole frame: it clears the window, renders the shadow map once, draws each camera's sky,
 * meshes and batched effects into its own rectangle, and puts the UI on top. Create builds the GL
 * objects in dependency order and needs a current context. The passes share GL state, so the order
 * within DrawCamera matters: the sky goes in without depth, the meshes write depth, and the batch
 * comes after them. Camera rectangles are in the game's screen pixels and are scaled to window
 * pixels before they reach GL.
 */
#include "platform/backends/gl/gl_renderer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/backends/gl/effects_pass.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"

namespace engine::gl {
namespace {

// The first active directional light found is the sun; null leaves the meshes unlit and without
// shadows.
const Light* SunOf() {
  for (Light* l : FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

// Layer 5, for example, is visible when bit 5 (value 32) of the mask is set.
bool InMask(const Camera& c, const GameObject& o) { return (c.cullingMask & (1 << o.layer())) != 0; }

// rfind with position 0 can match only at the start, which makes it a prefix test.
bool IsSkyMaterial(const Material* m) { return m && m->shader.rfind("Skybox", 0) == 0; }

std::optional<SkyColors> SkyOf(const Material& m) {
  // The first pair whose top colour exists wins. When its horizon colour is missing, the top
  // colour serves for both and the sky is flat.
  for (auto [top, horizon] : {std::pair{"_SkyColor", "_SkyColor2"}, std::pair{"_Color", "_Color2"}})
    if (m.HasProperty(top)) return SkyColors{m.GetColor(top), m.GetColor(m.HasProperty(horizon) ? horizon : top)};
  return std::nullopt;
}

}  // namespace

SkyColors SkyFor(const Camera& camera, const std::vector<Renderer*>& enabled) {
  // A renderer with a sky shader paints the sky, wherever it stands.
  for (const Renderer* r : enabled)
    if (IsSkyMaterial(r->sharedMaterial.get()))
      if (auto sky = SkyOf(*r->sharedMaterial)) return *sky;
  for (const char* name : {"Skybox", "skybox"})
    if (auto m = MaterialLibrary::Find(name))
      if (auto sky = SkyOf(*m)) return *sky;
  // The horizon lies 45 percent of the way to white: a channel of 0.2 becomes 0.56.
  const Color b = camera.backgroundColor;
  return {b, Color::Lerp(b, Color::white(), 0.45f)};
}

// Each failing step returns early and drops the half-built renderer, whose destructor skips an
// atlas that was never created.
std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& fontPath, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->font_ = Font::Load(fontPath, error);
  if (!r->font_) return nullptr;
  if (error = r->batch_.Init(); !error.empty()) return nullptr;
  if (error = r->meshes_.Init(); !error.empty()) return nullptr;
  glGenTextures(1, &r->atlas_);
  glBindTexture(GL_TEXTURE_2D, r->atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Coverage lands in the red channel alone. Unpack alignment 1 matches the atlas rows, which have
  // one byte per texel and no padding.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r->font_->atlasWidth(), r->font_->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               r->font_->atlas().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  r->ui_ = std::make_unique<UiPass>(r->batch_, *r->font_, r->atlas_);
  return r;
}

GlRenderer::~GlRenderer() {
  if (atlas_) glDeleteTextures(1, &atlas_);
}

void GlRenderer::SetScreenSize(int width, int height) {
  // At least one pixel each way, so a window reported with zero size still gives valid sizes.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// With a 1920x1080 window and a 960x540 game screen both factors are 2, so x 100 becomes 200. A
// screen size of zero leaves the values unscaled.
Rect GlRenderer::ToWindow(const Rect& screen) const {
  // A game that capped its resolution still fills the window: its pixels are drawn larger.
  const float sx = Screen::width() > 0 ? float(width_) / float(Screen::width()) : 1.f;
  const float sy = Screen::height() > 0 ? float(height_) / float(Screen::height()) : 1.f;
  return {screen.x * sx, screen.y * sy, screen.width * sx, screen.height * sy};
}

void GlRenderer::DrawCamera(const Camera& camera, const RenderFrame& frame, const Light* light, bool onlyCamera) {
  const Rect px = ToWindow(camera.pixelRect());
  glViewport(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
  // glClear ignores the viewport, so the scissor is what keeps this camera from clearing the depth
  // of another camera's area.
  glEnable(GL_SCISSOR_TEST);
  glScissor(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
  glClear(GL_DEPTH_BUFFER_BIT);
  const auto* render = RenderSystem::Current();
  // The render system's own list is preferred because a renderer can set the sky without being in
  // view, and the frame's list holds just what is seen.
  const SkyColors sky = SkyFor(camera, render ? render->renderers() : frame.renderers);
  meshes_.DrawSky(camera, sky);

  // The render system handed over what some camera sees; with several cameras each checks its own.
  std::vector<Renderer*> seen;
  for (Renderer* r : frame.renderers)
    if (onlyCamera ? InMask(camera, r->gameObject()) : RenderSystem::Sees(camera, *r)) seen.push_back(r);
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();

  // Solid meshes first, hiding what lies behind them; then sprites, trails and lines in their
  // sorting order, tested against the meshes' depth but not hiding each other.
  std::vector<MeshRenderer*> opaque;
  for (Renderer* r : seen)
    if (auto* mesh = dynamic_cast<MeshRenderer*>(r); mesh && !IsSkyMaterial(mesh->sharedMaterial.get()))
      opaque.push_back(mesh);
  // Fewer state changes: one material after the other.
  std::stable_sort(opaque.begin(), opaque.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
    // Pointer order has no meaning beyond putting equal materials side by side, which lets
    // DrawMeshes skip repeated uniforms. Equal ones keep their frame order.
    return a->sharedMaterial.get() < b->sharedMaterial.get();
  });
  // Flat scenes keep things on the camera plane: clamp depth rather than clip it.
  if (camera.orthographic) glEnable(GL_DEPTH_CLAMP);
  // The horizon colour doubles as fog colour, so distant meshes fade into the sky behind them.
  meshes_.DrawMeshes(camera, light, opaque, frame.terrains, sky.horizon);
  batch_.Begin(viewProjection, atlas_, true);
  for (Renderer* r : seen)
    if (!dynamic_cast<MeshRenderer*>(r)) AddRenderer(batch_, camera, *r);
  for (ParticleSystem* p : frame.particles)
    if (InMask(camera, p->gameObject())) AddParticles(batch_, camera, *p);
  // Ended before the clamp and scissor are switched off, so that anything drawn at this point
  // still has both.
  batch_.End();
  glDisable(GL_DEPTH_CLAMP);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Draw(const RenderFrame& frame) {
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  // glClear leaves depth untouched while depth writes are off, so the mask is set first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Light* sun = SunOf();
  if (!frame.cameras.empty()) {
    // One shadow map serves every camera in the frame. It is centred on the main camera's view, or
    // on the last camera's when there is no main one.
    const Camera* focus = Camera::main() ? Camera::main() : frame.cameras.back();
    std::vector<MeshRenderer*> casters;
    for (Renderer* r : frame.renderers)
      if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) casters.push_back(mesh);
    meshes_.RenderShadows(sun, *focus, casters, frame.terrains);
  }
  // The last argument tells DrawCamera that the frame's renderer list was made for this camera
  // alone, so the layer check is enough.
  for (const Camera* camera : frame.cameras) DrawCamera(*camera, frame, sun, frame.cameras.size() == 1);
  ui_->Draw(width_, height_, Screen::width(), Screen::height());
  meshes_.EndFrame();
}

void GlRenderer::DrawPanel(std::string_view title, std::span<const std::string> lines) {
  ui_->DrawPanel(width_, height_, title, lines);
}

// Has to run before the buffers are swapped, because the back buffer's content is undefined
// afterwards.
RgbaImage GlRenderer::ReadFrame() const {
  RgbaImage image{width_, height_, std::vector<std::uint8_t>(std::size_t(width_) * std::size_t(height_) * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  const std::size_t row = std::size_t(width_) * 4;
  // Rows are swapped in pairs up to the middle. With height 5, rows 0 and 4 and rows 1 and 3
  // change places, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(image.pixels.begin() + std::ptrdiff_t(std::size_t(y) * row),
                     image.pixels.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                     image.pixels.begin() + std::ptrdiff_t(std::size_t(height_ - 1 - y) * row));
  // Blending can leave other alpha values in the frame; the saved picture should be opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine::gl
