/*
 * Looks up named properties in three separate maps, giving a default on a miss without adding an
 * entry.
 */
#include "platform/render/material.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vector2::zero() : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  // A property counts once set, even to its default value, so the constructor's _Color is found
  // too.
  return colors_.contains(property) || floats_.contains(property) || offsets_.contains(property);
}

}  // namespace engine
