// Track_Scroll_CS: scrolls one track's texture in step with a reference road
// wheel of its side, and tells that side's show wheels how far it turned.
#pragma once

#include <memory>
#include <string>

#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"

namespace engine {
class Material;
}

namespace vehicle {

class Track_Scroll_CS : public engine::Component {
 public:
  engine::Ref<engine::Transform> referenceWheel;
  float scrollRate = 0.0005f;
  std::string textureName = "_MainTex";
  std::shared_ptr<engine::Material> thisMaterial;
  float previousAng = 0;
  engine::Vector2 offset;
  float deltaAng = 0;

  static void Reflect(engine::TypeBuilder<Track_Scroll_CS>& t);

  void Awake() override;
  void Update() override;
  void Pause(bool isPaused) { SetEnabled(!isPaused); }

 private:
  void Send_References();
};

// X half-extent of the bounds of the mesh on this wheel (its radius as drawn); 0 without one.
float WheelMeshRadius(const engine::GameObject& wheel);

}  // namespace vehicle
