// Versus_AI_Control_CS: the networked AI tank's brain. Every machine builds it,
// but only the server thinks: a client deactivates the brain's object as soon
// as the identity reaches it. New targets are asked of the networked controller.
#pragma once

#include "battle/ai_control_cs.h"
#include "platform/core/type_builder.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_AI_Control_CS : public battle::AI_Control_CS {
 public:
  engine::Ref<Versus_ID_Control_CS> idScript;

  static void Reflect(engine::TypeBuilder<Versus_AI_Control_CS>& t);

  void Get_ID_Script(Versus_ID_Control_CS* identity);

 private:
  void Ask_For_Assignment() override;
};

}  // namespace versus
