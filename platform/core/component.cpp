/*
 * Passes a component's requests on to the engine or to its owning object, and answers questions
 * about its registered type.
 */
#include "platform/core/component.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace engine {

Component::~Component() = default;

// The flag changes before the engine is told, because the engine reads it to choose between going
// live and going dormant. Without an owner only the flag is stored.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && Engine::TryGet()) Engine::Get().OnEnabledChanged(*this);
}

std::string_view Component::typeName() const {
  if (type_) return type_->name;
  return typeid(*this).name();
}

bool Component::receivesPhysicsEvents() const { return !type_ || type_->receivesPhysicsEvents; }
bool Component::receivesVisibilityEvents() const { return !type_ || type_->receivesVisibilityEvents; }

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Component::StopAllRoutines() { Engine::Get().StopRoutines(*this); }

void Component::SendMessage(std::string_view name, const MessageArg& arg) const { owner_->SendMessage(name, arg); }
void Component::BroadcastMessage(std::string_view name, const MessageArg& arg) const {
  owner_->BroadcastMessage(name, arg);
}

// An exception that escaped the awaited routine is thrown again inside the one that waited for it.
void Routine::await_resume() {
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

}  // namespace engine
