/*
 * Turns a wheel by its track's deltaAng each frame, scaled by the ratio of the two radii.
 * Get_Reference has to pick the track first; until then Update finds no track and the wheel keeps
 * the angles read in Awake.
 */
#include "vehicle/wheel_sync_cs.h"

#include "vehicle/track_scroll_cs.h"

namespace vehicle {

void Wheel_Sync_CS::Reflect(engine::TypeBuilder<Wheel_Sync_CS>& t) {
  t.field("radiusOffset", &Wheel_Sync_CS::radiusOffset)
      .field("currentAng", &Wheel_Sync_CS::currentAng)
      .field("scrollTrackScript", &Wheel_Sync_CS::scrollTrackScript)
      .field("radiusRate", &Wheel_Sync_CS::radiusRate)
      .message("Pause", &Wheel_Sync_CS::Pause);
}

void Wheel_Sync_CS::Awake() { currentAng = transform().localEulerAngles(); }

void Wheel_Sync_CS::Get_Reference(bool isLeft, Track_Scroll_CS* track, float referenceWheelRadius) {
  // The sign of the local y gives the side: above zero is left, zero or below is right. A call for
  // the other side changes nothing.
  if ((transform().localPosition().y > 0) != isLeft) return;
  scrollTrackScript = track;
  // With a reference radius of 0.3 and an own radius of 0.6 the rate is 0.5, so the larger wheel
  // turns half as far.
  const float own = WheelMeshRadius(gameObject()) + radiusOffset;
  // A wheel without a drawn size cannot keep pace; it stands still.
  radiusRate = own > 0 ? referenceWheelRadius / own : 0.0f;
}

void Wheel_Sync_CS::Update() {
  Track_Scroll_CS* track = scrollTrackScript.get();
  if (!track || !track->enabled()) return;
  currentAng.y -= track->deltaAng * radiusRate;
  transform().SetLocalEulerAngles(currentAng);
}

}  // namespace vehicle
