// A template file as the game reads it, from the game's template folder, so
// that the templates it names may be real ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/loader_fuzz.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzz::LoaderEngine();
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  std::string error;
  engine::LoadTemplateJson(engine, doc, "fuzz.json", VELTRO_CONTENT "/templates/battle", error);
  return 0;
}
