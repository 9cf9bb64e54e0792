// Layer names (0–31) and masks. Layers are plain numbers on objects; names
// exist for files, the dump and masks built from names.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unnamed
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  static int GetMask(std::initializer_list<std::string_view> names);
  static constexpr bool Contains(int mask, int layer) { return (mask >> layer) & 1; }
};

}  // namespace engine
