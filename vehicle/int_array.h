// IntArray: one integer array as a storable record, so a list of index lists
// (the track deformer's movable vertices) can live in a template.
#pragma once

#include <vector>

#include "platform/core/type_builder.h"

namespace vehicle {

struct IntArray {
  std::vector<int> intArray;

  IntArray() = default;
  explicit IntArray(std::vector<int> values) : intArray(std::move(values)) {}
  static void Reflect(engine::StructBuilder<IntArray>& b) { b.field("intArray", &IntArray::intArray); }
};

}  // namespace vehicle
