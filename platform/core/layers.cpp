/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and masks; with the
 * initial names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48, and unknown names add no bit.
 */
#include "platform/core/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold an empty string, so an empty name would otherwise match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

}  // namespace engine
