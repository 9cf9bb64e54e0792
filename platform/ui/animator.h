// Animator: a player of named animation states (the score pop "NewScore", the wind arrow's
// "WindLeft" / "WindRight"). It keeps which state plays, for how long, and everything it was asked to
// play; the backend turns the state into motion.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::string next;  // played when a non-looping state ends; "" stays on its last frame

  static void Reflect(StructBuilder<AnimatorState>& b) {
    b.field("name", &AnimatorState::name)
        .field("length", &AnimatorState::length)
        .field("loop", &AnimatorState::loop)
        .field("next", &AnimatorState::next);
  }
};

// A trigger moves from `from` ("" for any state) to `to`.
struct AnimatorTransition {
  std::string from;
  std::string trigger;
  std::string to;

  static void Reflect(StructBuilder<AnimatorTransition>& b) {
    b.field("from", &AnimatorTransition::from).field("trigger", &AnimatorTransition::trigger).field("to", &AnimatorTransition::to);
  }
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;
  float speed = 1;

  static void Reflect(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .message("Play", &Animator::PlayMessage)
        .message("SetTrigger", &Animator::SetTriggerMessage);
  }

  // Starts the state from its beginning. An unknown name is a warning and changes nothing.
  void Play(const std::string& state);
  // Moves along the first transition it matches now, or at the first frame one matches.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);

  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // Seconds since the current state started, and that over its length.
  float stateTime() const { return stateTime_; }
  float normalizedTime() const;
  // Every state started, oldest first, including the default one.
  const std::vector<std::string>& playLog() const { return playLog_; }

  void Awake() override;
  void Update() override;

 private:
  void PlayMessage(std::string state) { Play(state); }
  void SetTriggerMessage(std::string trigger) { SetTrigger(trigger); }
  const AnimatorState* Find(const std::string& name) const;
  bool FireTriggers();

  std::string current_;
  float stateTime_ = 0;
  std::vector<std::string> triggers_;
  std::vector<std::string> playLog_;
};

}  // namespace engine
