/*
 * Turns the screen size into pixels per canvas unit according to the scale mode. Sizes of zero or
 * less yield 1, which keeps them out of the divisions and logarithms.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width() <= 0 || Screen::height() <= 0)
    return 1.f;
  if (uiScaleMode == ScaleMode::FitScreenSize)
    return std::min(float(Screen::width()) / referenceResolution.x, float(Screen::height()) / referenceResolution.y);
  const float logW = std::log2(float(Screen::width()) / referenceResolution.x);
  const float logH = std::log2(float(Screen::height()) / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // For a 1600 by 600 screen and an 800 by 600 reference the logs are 1 and 0; m = 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

bool CanvasScaler::followsScreen() const {
  return uiScaleMode != ScaleMode::ConstantPixelSize && referenceResolution.x > 0 && referenceResolution.y > 0;
}

}  // namespace engine
