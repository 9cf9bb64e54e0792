/*
 * Reflects the contact sensor's state and links the sensor to the AI brain found at or below the
 * identity's object.
 */
#include "versus/versus_ai_hand_control_cs.h"

#include "platform/physics/collider.h"
#include "versus/versus_ai_control_cs.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_AI_Hand_Control_CS::Reflect(engine::TypeBuilder<Versus_AI_Hand_Control_CS>& t) {
  using C = Versus_AI_Hand_Control_CS;
  t.field("stopFlag", &C::stopFlag)
      .field("isTouching", &C::isTouching)
      .field("touchCount", &C::touchCount)
      .field("touchCollider", &C::touchCollider)
      .field("aiScript", &C::aiScript)
      .message("Get_ID_Script", &C::Get_ID_Script);
}

void Versus_AI_Hand_Control_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  // A brain already set is kept. If none is found the reference stays null, and a later message
  // searches again.
  if (identity && !aiScript) aiScript = identity->gameObject().GetComponentInChildren<Versus_AI_Control_CS>();
}

}  // namespace versus
