// Reads scene and template files into JSON for the scene loader. Refuses, in
// one line naming the file and the place in it, what the loader must never see:
// a number beyond a double's range and nesting deeper than kMaxJsonDepth.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for an object tree at the loader's depth limit with its fields.
inline constexpr std::size_t kMaxJsonDepth = 256;

// label names the source in errors ("file: /Object/Path: field: what is wrong").
bool ParseJsonText(std::string_view text, const std::string& label, nlohmann::json& out, std::string& error);
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace engine
