// What the scene and template fuzz targets share: one engine with every
// component type of the game registered, kept for the whole campaign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "platform/core/engine.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

namespace fuzz {

inline engine::Engine& LoaderEngine() {
  // Never destroyed: at exit the object handle table, made after it, is gone first.
  static engine::Engine* const engine = [] {
    engine::Log::SetEcho(false);
    auto* e = new engine::Engine();
    content::RegisterComponents();
    return e;
  }();
  // The log would otherwise keep every refusal of the campaign.
  engine::Log::Clear();
  return *engine;
}

// The input read the way the loader reads a file; false when it is refused.
inline bool ParseInput(const std::uint8_t* data, std::size_t size, nlohmann::json& doc) {
  std::string error;
  return engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", doc, error);
}

}  // namespace fuzz
