#include "platform/render/renderer.h"

#include "platform/render/render_system.h"

namespace engine {

std::shared_ptr<Material> Renderer::material() {
  if (!ownsMaterial_) {
    auto copy = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    copy->name = (sharedMaterial ? sharedMaterial->name : std::string("Default")) + " (Instance)";
    sharedMaterial = std::move(copy);
    ownsMaterial_ = true;
  }
  return sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  ownsMaterial_ = false;
}

void Renderer::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Track(*this);
}

void Renderer::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Untrack(*this);
  // Seen again only after the next visibility step finds it; no callback for being switched off.
  visible_ = false;
}

}  // namespace engine
