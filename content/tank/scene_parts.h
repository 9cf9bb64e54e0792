// Small helpers the content builders share to lay down dormant objects: a
// child with a placement, a drawn mesh, and named materials.
#pragma once

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace content::tank {

engine::GameObject* Child(const std::string& name, engine::GameObject* parent, const engine::Vector3& localPosition = {},
                          const engine::Vector3& localEuler = {});
// The library's material of this name, made with this colour the first time.
std::shared_ptr<engine::Material> NamedMaterial(const std::string& name, const engine::Color& color);
void Draw(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
// A short-lived particle burst removed after lifeTime seconds.
void AddBurst(engine::GameObject* object, const engine::Color& color, float speed, int count, float lifeTime, bool loop,
              float size);

}  // namespace content::tank
