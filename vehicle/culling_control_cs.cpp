/*
 * Switches the four track effect parts on or off together. The visibility callbacks set isVisible,
 * and Update combines it with the camera's distance and field of view to decide. Awake insists on
 * all four parts and otherwise removes this component, leaving the parts it does have as they
 * were.
 */
#include "vehicle/culling_control_cs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "vehicle/track_deform_cs.h"
#include "vehicle/track_effects.h"
#include "vehicle/track_scroll_cs.h"

namespace vehicle {

void Culling_Control_CS::Reflect(engine::TypeBuilder<Culling_Control_CS>& t) {
  t.field("leftDeformScript", &Culling_Control_CS::leftDeformScript)
      .field("leftScrollScript", &Culling_Control_CS::leftScrollScript)
      .field("rightDeformScript", &Culling_Control_CS::rightDeformScript)
      .field("rightScrollScript", &Culling_Control_CS::rightScrollScript)
      .field("Threshold", &Culling_Control_CS::Threshold)
      .field("isVisible", &Culling_Control_CS::isVisible);
}

void Culling_Control_CS::Awake() {
  if (!leftDeformScript || !leftScrollScript || !rightDeformScript || !rightScrollScript) {
    engine::Log::Warning("Track scripts are not assigned in 'Culling_Control_CS'");
    SetEnabled(false);  // removal waits for the frame's end; no frame calls until then
    engine::Destroy(this);
  }
}

// The result is written every frame, so an enabled state set elsewhere on these parts lasts only
// until the next Update.
void Culling_Control_CS::Update() {
  // Starts as off, so a hidden tank or a scene without a main camera runs no track effects.
  bool on = false;
  // The comparison is strict: with Threshold at 30, a visible height of 29.9 keeps the effects on
  // and 30 turns them off.
  if (isVisible)
    if (engine::Camera* camera = engine::Camera::main())
      on = VisibleHeight(engine::Vector3::Distance(transform().position(), camera->transform().position()),
                         camera->fieldOfView) < Threshold;
  // A part that removed itself (missing wheel) stays gone.
  for (engine::Component* part : {static_cast<engine::Component*>(leftDeformScript.get()),
                                  static_cast<engine::Component*>(leftScrollScript.get()),
                                  static_cast<engine::Component*>(rightDeformScript.get()),
                                  static_cast<engine::Component*>(rightScrollScript.get())})
    if (part && !part->destroyPending()) part->SetEnabled(on);
}

}  // namespace vehicle
