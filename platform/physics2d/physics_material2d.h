// PhysicsMaterial2D: friction and bounciness shared by every collider that names it; a change
// reaches all of them at the next physics step. Named in files as { "physicsMaterial": NAME }.
#pragma once

#include <memory>
#include <string>

#include "platform/render/named_assets.h"

namespace engine {

class PhysicsMaterial2D {
 public:
  static constexpr const char* kAssetKey = "physicsMaterial";
  std::string name;
  float friction = 0.4f;
  float bounciness = 0;

  explicit PhysicsMaterial2D(std::string n = "", float f = 0.4f, float b = 0) : name(std::move(n)), friction(f), bounciness(b) {}
};

using PhysicsMaterial2DLibrary = NamedAssets<PhysicsMaterial2D>;

}  // namespace engine
