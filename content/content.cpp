#include "content/content.h"

#include "content/sample/orchard.h"
#include "platform/core/engine.h"

namespace content {

void RegisterComponents() { sample::RegisterComponents(); }

void RegisterScenes(engine::Engine& engine, const std::string& root) {
  engine.RegisterScene("sample", root + "/scenes/sample.json");
}

}  // namespace content
