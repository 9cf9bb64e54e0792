// Renderer: the base of everything drawn (meshes, sprites, trails, lines): material, world bounds,
// sorting and the visibility the render system keeps. Game code reads isVisible and bounds.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/bounds.h"
#include "platform/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  // Shared with every renderer that names the same material, until material() is asked for.
  std::shared_ptr<Material> sharedMaterial;
  int sortingOrder = 0;

  template <class R>
  static void ReflectRenderer(TypeBuilder<R>& t) {
    t.field("material", &Renderer::sharedMaterial).field("sortingOrder", &Renderer::sortingOrder);
  }

  // This renderer's own copy of its material, made on the first call ("Name (Instance)").
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m);

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  // Seen by at least one enabled camera at the last visibility step. A run that
  // draws nothing (headless) keeps it only for renderers whose object has a
  // component that hears OnBecameVisible / OnBecameInvisible.
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  bool visible_ = false;
  bool ownsMaterial_ = false;
};

}  // namespace engine
