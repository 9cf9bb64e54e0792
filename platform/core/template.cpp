/*
 * Frees the tree where GameObject is complete; unset references yield empty names.
 */
#include "platform/core/template.h"

#include "platform/core/game_object.h"

namespace engine {

Template::~Template() = default;

const std::string& TemplateRef::name() const {
  static const std::string none;
  return target ? target->name : none;
}

}  // namespace engine
