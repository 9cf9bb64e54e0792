// Spectator_Camera_CS: the view over the field of a machine that has no tank of its own — a
// client that joined after the end or waits for a free slot, a dedicated host's window. Its
// camera shows only while no other camera does, so a player's own tank cameras are never drawn
// twice. Put on a camera of the networked battle's scene.
#pragma once

#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

namespace versus {

class Spectator_Camera_CS : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Spectator_Camera_CS>&) {}

  void Awake() override;
  // After every frame's updates: a tank's camera made or switched this frame is already known.
  void LateUpdate() override;

 private:
  engine::Camera* camera_ = nullptr;
};

}  // namespace versus
