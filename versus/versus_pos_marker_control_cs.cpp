/*
 * Draws a tank's marker on the canvas and keeps it over its hull. Awake caches the marker's own
 * parts, Take_Owner links it to a tank, and LateUpdate then tints and moves it each frame, or
 * hides or destroys it as the tank's state requires.
 */
#include "versus/versus_pos_marker_control_cs.h"

#include "battle/pos_marker_control_cs.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_PosMarker_Control_CS::Reflect(engine::TypeBuilder<Versus_PosMarker_Control_CS>& t) {
  t.field("friendColor", &Versus_PosMarker_Control_CS::friendColor)
      .field("enemyColor", &Versus_PosMarker_Control_CS::enemyColor)
      .field("upperOffset", &Versus_PosMarker_Control_CS::upperOffset)
      .field("sideOffset", &Versus_PosMarker_Control_CS::sideOffset)
      .field("thisTransform", &Versus_PosMarker_Control_CS::thisTransform)
      .field("thisImage", &Versus_PosMarker_Control_CS::thisImage)
      .field("initialRot", &Versus_PosMarker_Control_CS::initialRot)
      .field("leftRot", &Versus_PosMarker_Control_CS::leftRot)
      .field("rightRot", &Versus_PosMarker_Control_CS::rightRot)
      .field("idScript", &Versus_PosMarker_Control_CS::idScript)
      .field("targetTransform", &Versus_PosMarker_Control_CS::targetTransform)
      .field("canvasScaler", &Versus_PosMarker_Control_CS::canvasScaler);
}

void Versus_PosMarker_Control_CS::Awake() {
  thisTransform = &transform();
  thisImage = GetComponent<engine::Image>();
}

// The scaler is looked up here and not in Awake, since it belongs to a parent, and the marker must
// already sit under its canvas to find it.
void Versus_PosMarker_Control_CS::Take_Owner(Versus_ID_Control_CS& identity, engine::Transform* hull) {
  idScript = &identity;
  targetTransform = hull;
  canvasScaler = GetComponentInParent<engine::CanvasScaler>();
}

void Versus_PosMarker_Control_CS::LateUpdate() {
  if (!engine::Camera::main()) return;
  // Covers a hull that was destroyed as well as one that was null from the start.
  if (!targetTransform) {
    engine::Destroy(&gameObject());
    return;
  }
  if (!thisImage) return;
  // Asked every frame, because a tank can become the local player's after its marker was made.
  if (!idScript || idScript->isLocalPlayer()) {
    thisImage->SetEnabled(false);
    return;
  }
  // Undoes an earlier hide. Below, action 0 gives an opacity of 0.3, while the identity's starting
  // value of 2 gives 1.0.
  thisImage->SetEnabled(true);
  // Team colours, the same on every machine; faint while an AI patrols its waypoints.
  battle::Tint_Marker(*thisImage, idScript->relationship, idScript->aiActionType == 0 ? 0.3f : 1.0f, friendColor,
                      enemyColor);
  if (const engine::Camera* camera = engine::Camera::main())
    battle::Move_Marker(*camera, *thisTransform, targetTransform->position(), canvasScaler.get(), upperOffset,
                        sideOffset, initialRot, leftRot, rightRot);
}

}  // namespace versus
