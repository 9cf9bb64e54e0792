/*
 * Turns the roll of one reference wheel into texture scroll for a track. Awake takes the
 * renderer's material and hands the wheel's side to the synced wheels and the engine sound under
 * the same parent. Update then measures the wheel's turn each frame, leaves it in deltaAng and
 * shifts the texture.
 */
#include "vehicle/track_scroll_cs.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "vehicle/tank_contract.h"
#include "vehicle/track_effects.h"
#include "vehicle/wheel_sync_cs.h"

namespace vehicle {

void Track_Scroll_CS::Reflect(engine::TypeBuilder<Track_Scroll_CS>& t) {
  t.field("referenceWheel", &Track_Scroll_CS::referenceWheel)
      .field("scrollRate", &Track_Scroll_CS::scrollRate)
      .field("textureName", &Track_Scroll_CS::textureName)
      .field("previousAng", &Track_Scroll_CS::previousAng)
      .field("offset", &Track_Scroll_CS::offset)
      .field("deltaAng", &Track_Scroll_CS::deltaAng)
      .message("Pause", &Track_Scroll_CS::Pause);
}

float WheelMeshRadius(const engine::GameObject& wheel) {
  const auto* filter = wheel.GetComponent<engine::MeshFilter>();
  return filter && filter->mesh ? filter->mesh->bounds().extents.x : 0.0f;
}

void Track_Scroll_CS::Awake() {
  if (auto* renderer = GetComponent<engine::Renderer>()) thisMaterial = renderer->material();
  if (!referenceWheel) {
    engine::Log::Warning("Reference Wheel is not assigned in " + gameObject().name());
    SetEnabled(false);  // removal waits for the frame's end; no frame calls until then
    engine::Destroy(this);
    return;
  }
  Send_References();
}

void Track_Scroll_CS::Send_References() {
  // The side is read from the sign of the wheel's local y: above 0 is left.
  const bool isLeft = referenceWheel->localPosition().y > 0;
  const float radius = WheelMeshRadius(referenceWheel->gameObject());
  engine::Transform* parent = transform().parent();
  // Without a parent there is nobody to notify, but the track still scrolls.
  if (!parent) return;
  std::vector<Wheel_Sync_CS*> wheels;
  parent->gameObject().GetComponentsInChildren<Wheel_Sync_CS>(wheels, true);
  for (Wheel_Sync_CS* wheel : wheels) wheel->Get_Reference(isLeft, this, radius);
  if (auto* sound = parent->gameObject().GetComponentInChildren<Engine_Sound>(true))
    sound->Get_Reference(isLeft, referenceWheel.get());
}

void Track_Scroll_CS::Update() {
  const float angle = referenceWheel->localEulerAngles().y;
  deltaAng = TrackDeltaAngle(previousAng, angle);
  // From 350° to 10° deltaAng is −20, so at the default rate offset.x moves by −0.01. The offset
  // is a running sum, which keeps the scroll smooth across the 360° wrap.
  offset.x += deltaAng * scrollRate;
  if (thisMaterial) thisMaterial->SetTextureOffset(textureName, offset);
  previousAng = angle;
}

}  // namespace vehicle
