// How a Rect field (camera viewports) is written in scene files: [x, y, width, height].
// Used by Camera; the ui folder lays out with its own anchors instead.
#pragma once

#include "platform/core/field_codec.h"
#include "platform/math/rect.h"

namespace engine {

template <>
struct FieldCodec<Rect> {
  static constexpr const char* kName = "Rect";
  static bool Read(const Json& j, Rect& out, ReadContext& ctx) {
    float f[4];
    if (!ReadFloats(j, f, 4, 4, ctx)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Write(const Rect& r, const WriteContext&, Json& out) {
    const float f[] = {r.x, r.y, r.width, r.height};
    WriteFloats(out, f, 4);
  }
};

}  // namespace engine
