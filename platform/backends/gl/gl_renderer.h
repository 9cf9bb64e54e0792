// The OpenGL 3.3 render backend: each frame draws every camera's view (sky, lit and shadowed
// meshes, sprites, trails, lines, particles) and then the canvases, and can read the picture back.
// Created by the windowed run once its GL context is current; the render system owns it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backends/gl/batch.h"
#include "platform/backends/gl/font.h"
#include "platform/backends/gl/mesh_pass.h"
#include "platform/backends/gl/png_file.h"
#include "platform/backends/gl/ui_pass.h"
#include "platform/render/render_backend.h"

namespace engine::gl {

class GlRenderer : public RenderBackend {
 public:
  // Null with the reason when the shaders or the font cannot be made.
  static std::unique_ptr<GlRenderer> Create(const std::string& fontPath, std::string& error);
  ~GlRenderer() override;

  void Draw(const RenderFrame& frame) override;
  // An overlay panel over the finished picture (help, messages); a tab starts a line's second column.
  void DrawPanel(std::string_view title, std::span<const std::string> lines);
  // The picture drawn so far (before presenting), first row at the top.
  RgbaImage ReadFrame() const;
  void SetScreenSize(int width, int height);

 private:
  GlRenderer() = default;
  Rect ToWindow(const Rect& screen) const;
  void DrawCamera(const Camera& camera, const RenderFrame& frame, const Light* light, bool onlyCamera);

  int width_ = 1280, height_ = 720;
  std::unique_ptr<Font> font_;
  GLuint atlas_ = 0;
  Batch batch_;
  MeshPass meshes_;
  std::unique_ptr<UiPass> ui_;
};

// The sky gradient a camera shows: the colours of an enabled renderer whose material has a
// "Skybox…" shader, or of a registered "Skybox" material ("_SkyColor"/"_SkyColor2" or
// "_Color"/"_Color2", top then horizon), else a gradient from the camera's background colour.
SkyColors SkyFor(const Camera& camera, const std::vector<Renderer*>& enabledRenderers);

}  // namespace engine::gl
