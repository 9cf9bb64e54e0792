/*
 * Maps a pointer's x across the rectangle to 0 … 1 and feeds it through SetNormalizedValue to
 * SetValue, which stores the constrained result before telling listeners.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace engine {

float Slider::Constrain(float v) const {
  // The limits may be set in either order; std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and, never equal to itself, make SetValue notify every time.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

bool Slider::TakesPress(Vector2 pixel) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const Rect r = rt->ScreenRect();
  const float half = KnobSize(r) * 0.5f;
  return pixel.x >= r.xMin() - half && pixel.x <= r.xMax() + half && pixel.y >= r.yMin() && pixel.y <= r.yMax();
}

void Slider::OnDrag(Vector2 pixel) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  // Guards the division below.
  if (r.width <= 0) return;
  SetNormalizedValue(std::clamp((pixel.x - r.x) / r.width, 0.f, 1.f));
}

}  // namespace engine
