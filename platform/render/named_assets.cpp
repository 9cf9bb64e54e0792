/*
 * Converts an asset reference between its JSON form and a plain name.
 */
#include "platform/render/named_assets.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ReadAssetName(const Json& j, const char* key, std::optional<std::string>& name, ReadContext& ctx) {
  name.reset();
  // Null succeeds with name unset, which the codec reads as no asset.
  if (j.is_null()) return true;
  if (!j.is_object() || j.size() != 1 || !j.contains(key) || !j[key].is_string())
    return ctx.Fail(std::string("expected { \"") + key + "\": NAME }, got " + JsonKind(j));
  name = j[key].get<std::string>();
  return true;
}

void WriteAssetName(Json& out, const char* key, const std::string& name) { out = Json{{key, name}}; }

}  // namespace engine
