// A scripted-input file: parsed, then every event fed to the input state.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

// Text that fails to parse ends the run early. Otherwise time steps through 0, 1, 3, 7 and so on,
// one input frame each, and the final feed at 1e300 takes events timed beyond the loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  auto* script = std::get_if<engine::InputScript>(&parsed);
  if (!script) return 0;
  engine::Input input;
  for (double t = 0; !script->finished() && t < 1e6; t = t * 2 + 1) {
    script->FeedUntil(t, input);
    input.BeginFrame();
  }
  script->FeedUntil(1e300, input);
  input.BeginFrame();
  return 0;
}
