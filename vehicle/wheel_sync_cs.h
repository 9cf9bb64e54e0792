// Wheel_Sync_CS: a wheel turned only for show, in step with its side's track.
#pragma once

#include "platform/core/type_builder.h"

namespace vehicle {

class Track_Scroll_CS;

class Wheel_Sync_CS : public engine::Component {
 public:
  float radiusOffset = 0;
  engine::Vector3 currentAng;
  engine::Ref<Track_Scroll_CS> scrollTrackScript;
  float radiusRate = 0;

  static void Reflect(engine::TypeBuilder<Wheel_Sync_CS>& t);

  void Awake() override;
  void Update() override;
  void Get_Reference(bool isLeft, Track_Scroll_CS* track, float referenceWheelRadius);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
};

}  // namespace vehicle
