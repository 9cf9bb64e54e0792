// CanvasScaler: how a canvas scales with the screen — constant pixels, a reference resolution
// matched by width or height, or one that always fits whole. The battle markers read its
// reference resolution.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"

namespace engine {

// FitScreenSize shows the whole reference on any shape, a portrait window included: the canvas is
// the reference grown in width or height, never cut.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, FitScreenSize = 2 };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float constantScaleFactor = 1;  // ConstantPixelSize
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // ScaleWithScreenSize: 0 follows the width, 1 the height

  static void Reflect(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::constantScaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  }

  // Screen pixels per canvas unit for the present engine::Screen size: ScaleWithScreenSize blends the
  // width and height ratios in log space, so matching halfway treats growing and shrinking alike;
  // FitScreenSize takes the smaller ratio.
  float scaleFactor() const;
  // Laid out in reference pixels (either mode that scales with the screen).
  bool followsScreen() const;
};

}  // namespace engine
