/*
 * Works on lists of raw pointers that components join and leave through Track and Untrack, so each
 * must be untracked before it dies. UpdateVisibility moves trails and particles, tests renderers
 * against cameras and then sends the callbacks; Draw relies on the flags this leaves, so it comes
 * second. Without a backend only renderers with listeners are tested and Draw does nothing.
 * Terrain surfaces are held by value and dropped once their owner is gone.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace engine {

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Track(Camera& c) { cameras_.push_back(&c); }
void RenderSystem::Untrack(Camera& c) { std::erase(cameras_, &c); }
namespace {

// Looks at every component on the object, since the listener is usually not the renderer itself.
bool Heard(const Renderer& r) {
  const auto& components = r.gameObject().components();
  return std::any_of(components.begin(), components.end(), [](const auto& c) { return c->receivesVisibilityEvents(); });
}

}  // namespace

void RenderSystem::Track(Renderer& r) {
  renderers_.push_back(&r);
  if (Heard(r)) heard_.push_back(&r);
  if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) trails_.push_back(trail);
}
void RenderSystem::Untrack(Renderer& r) {
  std::erase(renderers_, &r);
  std::erase(heard_, &r);
  // For a renderer that is no trail the cast gives null, which trails_ never holds, so nothing is
  // erased.
  std::erase(trails_, static_cast<TrailRenderer*>(dynamic_cast<TrailRenderer*>(&r)));
}
void RenderSystem::Track(ParticleSystem& p) { particles_.push_back(&p); }
void RenderSystem::Untrack(ParticleSystem& p) { std::erase(particles_, &p); }

void RenderSystem::SetTerrainSurface(Component& owner, HeightField field) {
  std::erase_if(terrains_, [](const TerrainSurface& s) { return !s.owner(); });
  auto it = std::find_if(terrains_.begin(), terrains_.end(), [&](const TerrainSurface& s) { return s.owner() == &owner; });
  if (it == terrains_.end()) terrains_.emplace_back(owner, std::move(field));
  else it->SetField(std::move(field));
}

void RenderSystem::OnSceneUnloaded() {
  std::erase_if(terrains_, [](const TerrainSurface& s) { return !s.owner(); });
}

bool RenderSystem::Sees(const Camera& camera, const Renderer& renderer) {
  if (!LayerMask::Contains(camera.cullingMask, renderer.gameObject().layer())) return false;
  const Rect px = camera.pixelRect();
  if (px.width <= 0 || px.height <= 0) return false;
  const Matrix4x4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Bounds b = renderer.bounds();
  // The six clip planes are the last row plus or minus each of the others; a box is outside when
  // its corner furthest along a plane's normal is still behind it.
  for (int axis = 0; axis < 3; ++axis) {
    // Axis 0 with sign 1 gives w + x >= 0, the left plane; sign -1 gives w - x >= 0, the right
    // one.
    for (float sign : {1.f, -1.f}) {
      float n[4];
      for (int c = 0; c < 4; ++c) n[c] = m(3, c) + sign * m(axis, c);
      // Only the sign of the sum matters, so the plane is not normalised. With n = (1, 0, 0, 5)
      // and extents.x = 1, a centre at x = -7 gives -7 + 5 + 1 = -1, outside; at -6 it gives 0 and
      // still counts as seen. A box near a frustum corner can pass although it lies outside.
      const float reach = Mathf::Abs(n[0]) * b.extents.x + Mathf::Abs(n[1]) * b.extents.y + Mathf::Abs(n[2]) * b.extents.z;
      if (n[0] * b.center.x + n[1] * b.center.y + n[2] * b.center.z + n[3] + reach < 0) return false;
    }
  }
  return true;
}

void RenderSystem::UpdateVisibility() {
  const float dt = Time::deltaTime();
  // Trails move before the scan because their bounds come from the recorded points.
  for (TrailRenderer* t : trails_) t->Advance(dt);
  for (ParticleSystem* p : particles_) p->Simulate(dt);

  struct Change {
    Ref<Renderer> renderer;
    bool visible;
  };
  std::vector<Change> changes;
  // Nothing is drawn without a backend: visibility matters only where someone hears it.
  const bool drawn = backend_ != nullptr;
  // Listeners may be added or removed after Track, so the list is rebuilt when the counter has
  // moved. With a backend the list is unused and heardVersion_ stays behind, so a change is still
  // noticed if the backend is taken away.
  if (!drawn && heardVersion_ != GameObject::visibilityListenerChanges()) {
    heardVersion_ = GameObject::visibilityListenerChanges();
    heard_.clear();
    for (Renderer* r : renderers_)
      if (Heard(*r)) heard_.push_back(r);
  }
  for (Renderer* r : drawn ? renderers_ : heard_) {
    const bool seen = std::any_of(cameras_.begin(), cameras_.end(), [&](const Camera* c) { return Sees(*c, *r); });
    if (seen == r->visible_) continue;
    r->visible_ = seen;
    changes.push_back({r, seen});
  }
  // Callbacks may add, remove or switch off anything, so they run after the scan, on handles.
  for (const Change& change : changes) {
    // Null when an earlier callback destroyed this renderer.
    Renderer* r = change.renderer.get();
    if (!r) continue;
    // Copied to handles first, because a callback may change the component list being walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : r->gameObject().components())
      if (!c->destroyPending()) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.get();
      if (!c) continue;
      if (change.visible) c->OnBecameVisible();
      else c->OnBecameInvisible();
    }
  }
}

void RenderSystem::Draw() {
  if (!backend_) return;
  RenderFrame frame;
  frame.cameras = cameras_;
  // Sorts a copy, so cameras_ keeps its order of enabling; the stable sort uses that order for
  // equal depths.
  std::stable_sort(frame.cameras.begin(), frame.cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Renderer* r : renderers_)
    if (r->isVisible()) frame.renderers.push_back(r);
  std::stable_sort(frame.renderers.begin(), frame.renderers.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  frame.particles = particles_;
  // The frame points into terrains_, so these pointers hold only until that vector changes.
  // Testing drawn() first avoids building meshes for hidden surfaces.
  for (const TerrainSurface& s : terrains_)
    if (s.drawn() && s.mesh()) frame.terrains.push_back(&s);
  backend_->Draw(frame);
}

}  // namespace engine
