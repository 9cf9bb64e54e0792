// Builds dormant object trees from scene and template JSON files. Nothing is
// set up here: the engine places and sets up the roots only when all loaded.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class GameObject;
struct Template;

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

}  // namespace engine
