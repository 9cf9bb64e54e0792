// A scene file as the game reads it: parsed, built into dormant objects with
// every field and reference resolved, then dropped. Templates it names are
// looked up beside the game's own scenes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/loader_fuzz.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzz::LoaderEngine();
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  engine::LoadSceneJson(engine, doc, "fuzz.json", VELTRO_CONTENT "/scenes");
  return 0;
}
