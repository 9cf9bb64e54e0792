// Builds dormant object trees from scene and template JSON files. Nothing is
// set up here: the engine places and sets up the roots only when all loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class GameObject;
struct Template;

// How deep objects may nest in a scene or template file, counting the trees of
// the templates it places; deeper files are refused.
inline constexpr std::size_t kMaxObjectDepth = 100;

struct SceneLoadResult {
  std::optional<std::string> error;  // "file: object path: field: what is wrong"
  std::string name;                  // the file's "scene" name
  std::vector<std::unique_ptr<GameObject>> roots;
};

SceneLoadResult LoadSceneFile(Engine& engine, const std::string& path);
// label names the source in errors; baseDir is where relative template paths start.
SceneLoadResult LoadSceneJson(Engine& engine, const nlohmann::json& doc, const std::string& label,
                              const std::string& baseDir);
std::shared_ptr<Template> LoadTemplateFile(Engine& engine, const std::string& path, std::string& error);
std::shared_ptr<Template> LoadTemplateJson(Engine& engine, const nlohmann::json& doc, const std::string& label,
                                           const std::string& baseDir, std::string& error);

}  // namespace engine
