/*
 * Confines the AI brain to the serving machine and passes its requests for a target on to the game
 * controller. The identity arrives through the Get_ID_Script message and leads to that controller.
 */
#include "versus/versus_ai_control_cs.h"

#include "battle/ai_hand_control_cs.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/turret_control_cs.h"
#include "versus/serving.h"
#include "versus/versus_game_controller_cs.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_AI_Control_CS::Reflect(engine::TypeBuilder<Versus_AI_Control_CS>& t) {
  // The inherited fields are reflected by the base's helper; only the messages are added here.
  Reflect_Fields(t);
  t.message("Get_ID_Script", &Versus_AI_Control_CS::Get_ID_Script).message("Destroy", &Versus_AI_Control_CS::Destroy);
}

void Versus_AI_Control_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  idScript = identity;
  // The server alone patrols, chases and fires; clients see what it publishes.
  if (!Serving()) gameObject().SetActive(false);
}

void Versus_AI_Control_CS::Ask_For_Assignment() {
  // A request made before the identity or its controller is known is dropped, not queued.
  if (Serving() && idScript && idScript->controllerScript) idScript->controllerScript->Call_Assign_Target();
}

}  // namespace versus
