// Culling_Control_CS: runs a tank's track effects only while the tank is seen
// and near enough on screen for them to matter.
#pragma once

#include "platform/core/type_builder.h"

namespace vehicle {

class Track_Deform_CS;
class Track_Scroll_CS;

class Culling_Control_CS : public engine::Component {
 public:
  engine::Ref<Track_Deform_CS> leftDeformScript;
  engine::Ref<Track_Scroll_CS> leftScrollScript;
  engine::Ref<Track_Deform_CS> rightDeformScript;
  engine::Ref<Track_Scroll_CS> rightScrollScript;
  float Threshold = 30;
  bool isVisible = false;

  static void Reflect(engine::TypeBuilder<Culling_Control_CS>& t);

  void Awake() override;
  void Update() override;
  void OnBecameVisible() override { isVisible = true; }
  void OnBecameInvisible() override { isVisible = false; }
};

}  // namespace vehicle
