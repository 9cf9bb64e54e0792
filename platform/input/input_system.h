// InputSystem: plugs the process's input state into the engine's frame at the
// input step, feeding a script first when the run has one. Game code reads
// the state through CurrentInput().
#pragma once

#include <optional>

#include "platform/core/engine_system.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace engine {

// The input state of the current frame (one per process).
Input& CurrentInput();

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  void SetScript(InputScript script) { script_ = std::move(script); }
  void UpdateInput() override;

 private:
  std::optional<InputScript> script_;
};

}  // namespace engine
