// Versus_AI_Hand_Control_CS: the networked AI tank's contact sensor. It sits
// below the brain's object, so it senses only where the brain runs: on the server.
#pragma once

#include "battle/ai_hand_control_cs.h"
#include "platform/core/type_builder.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_AI_Hand_Control_CS : public battle::AI_Hand_Control_CS {
 public:
  static void Reflect(engine::TypeBuilder<Versus_AI_Hand_Control_CS>& t);

  void Get_ID_Script(Versus_ID_Control_CS* identity);
};

}  // namespace versus
