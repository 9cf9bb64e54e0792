// Templates: object trees kept apart from the scene (they never run) that are
// copied into the scene by Instantiate; and the reference fields that name them.
#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;

struct Template {
  std::string name;
  std::string source;  // file it came from, or "" when built in code
  std::unique_ptr<GameObject> root;
  ~Template();
};

// A designer-set reference to a template: written { "template": NAME } in files.
struct TemplateRef {
  std::shared_ptr<Template> target;
  explicit operator bool() const { return target && target->root; }
  const std::string& name() const;
};

}  // namespace engine
