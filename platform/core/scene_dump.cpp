/*
 * Builds one JSON value from the live scene and writes it to a file. DumpScene visits the objects
 * through the engine and lets the write function of each registered field fill in its own value,
 * then adds the log and the scene's name, time and frame. WriteSceneDump opens the file first and
 * builds the dump only if that worked.
 */
#include "platform/core/scene_dump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace engine {

nlohmann::json DumpScene(const Engine& engine) {
  WriteContext ctx;
  Json objects = Json::array();
  engine.ForEachObject([&](GameObject& o) {
    Json components = Json::array();
    for (const auto& c : o.components()) {
      Json entry = {{"type", std::string(c->typeName())}, {"enabled", c->enabled()}};
      // A component with no registered type is still listed with its type name and enabled flag,
      // but without fields.
      if (const ComponentType* type = c->type())
        for (const FieldInfo& f : type->fields) f.write(c.get(), ctx, entry[f.name]);
      components.push_back(std::move(entry));
    }
    Json position, rotation;
    FieldCodec<Vector3>::Write(o.transform().position(), ctx, position);
    FieldCodec<Vector3>::Write(o.transform().eulerAngles(), ctx, rotation);
    objects.push_back({{"path", o.path()},
                       {"name", o.name()},
                       {"tag", o.tag()},
                       {"layer", o.layer()},
                       {"active", o.activeInHierarchy()},
                       {"position", std::move(position)},
                       {"rotation", std::move(rotation)},
                       {"components", std::move(components)}});
  });
  Json log = Json::array();
  for (const LogLine& line : Log::Lines()) log.push_back({{"level", LogLevelName(line.level)}, {"text", line.Untimed()}});
  return {{"scene", engine.activeSceneName()},
          {"objects", std::move(objects)},
          {"time", Time::timeAsDouble()},
          {"frame", Time::frameCount()},
          {"log", std::move(log)}};
}

bool WriteSceneDump(const Engine& engine, const std::string& path) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (out) out << DumpScene(engine).dump(2) << '\n';
  // One test covers both a file that did not open and a write error the stream has noticed by now.
  if (!out) {
    Log::Error("Cannot write the dump to " + path + ".");
    return false;
  }
  return true;
}

}  // namespace engine
