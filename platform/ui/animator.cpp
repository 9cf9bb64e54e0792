/*
 * Runs named states: Awake starts the default one, Update advances the clock, and a matching
 * trigger or a finished state's next leads to Play. Play alone changes the current state, and it
 * resets the time and extends the log with it. A trigger that matches nothing stays pending until
 * a later state accepts it or it is reset.
 */
#include "platform/ui/animator.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

const AnimatorState* Animator::Find(const std::string& name) const {
  auto it = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
  return it == states.end() ? nullptr : &*it;
}

void Animator::Play(const std::string& state) {
  if (!Find(state)) {
    Log::Warning("Animator on " + gameObject().name() + " has no state '" + state + "'.");
    return;
  }
  current_ = state;
  stateTime_ = 0;
  playLog_.push_back(state);
}

void Animator::SetTrigger(const std::string& trigger) {
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end()) triggers_.push_back(trigger);
  FireTriggers();
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(triggers_, trigger); }

// Takes at most one transition per call: the oldest pending trigger with a match wins, then list
// order decides among its transitions.
bool Animator::FireTriggers() {
  for (auto t = triggers_.begin(); t != triggers_.end(); ++t) {
    for (const AnimatorTransition& tr : transitions) {
      if (tr.trigger != *t || (!tr.from.empty() && tr.from != current_)) continue;
      const std::string to = tr.to;
      // Erasing invalidates t, so the loops must be left after this.
      triggers_.erase(t);
      Play(to);
      return true;
    }
  }
  return false;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = Find(current_);
  // Not wrapped or clamped: a looping 2 s state reads 1.5 after 3 s.
  return s && s->length > 0 ? stateTime_ / s->length : 0.f;
}

void Animator::Awake() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
  stateTime_ += Time::deltaTime() * speed;
  if (FireTriggers()) return;
  const AnimatorState* s = Find(current_);
  if (s && !s->loop && !s->next.empty() && stateTime_ >= s->length) Play(s->next);
}

}  // namespace engine
