/*
 * Provides the building blocks for scene objects: placed children, shared materials, drawn meshes
 * and particle effects. Materials are shared by name through the library, while the other helpers
 * add to the object they are given or create.
 */
#include "content/tank/scene_parts.h"

#include "battle/delete_timer_cs.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace content::tank {

engine::GameObject* Child(const std::string& name, engine::GameObject* parent, const engine::Vector3& localPosition,
                          const engine::Vector3& localEuler) {
  engine::GameObject* o = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(localPosition);
  o->transform().SetLocalEulerAngles(localEuler);
  return o;
}

std::shared_ptr<engine::Material> NamedMaterial(const std::string& name, const engine::Color& color) {
  // The first colour registered under a name wins; a later call with another colour gets the
  // existing material unchanged.
  if (auto found = engine::MaterialLibrary::Find(name)) return found;
  auto material = std::make_shared<engine::Material>(name, color);
  engine::MaterialLibrary::Register(material);
  return material;
}

void Draw(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  object->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
}

void AddBurst(engine::GameObject* object, const engine::Color& color, float speed, int count, float lifeTime, bool loop,
              float size) {
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->loop = loop;
  particles->duration = loop ? 5 : 0.2f;
  particles->startColor = engine::MinMaxGradient(color);
  particles->startSpeed = engine::MinMaxCurve(speed);
  particles->startSize = engine::MinMaxCurve(size);
  particles->startLifetime = engine::MinMaxCurve(loop ? 3.0f : lifeTime * 0.5f);
  // A burst of 30 is emitted at 150 per second over 0.2 s. A looping effect ignores lifeTime and
  // gets no delete timer; at 8 per second living 3 s each, about 24 particles are alive, capped by
  // count.
  particles->emissionRate = loop ? 8.0f : float(count) / particles->duration;
  particles->maxParticles = count;
  if (!loop) object->AddComponent<battle::Delete_Timer_CS>()->lifeTime = lifeTime;
}

}  // namespace content::tank
