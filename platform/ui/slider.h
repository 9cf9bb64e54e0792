// Slider: a value between min and max set by pressing or dragging along it (left to right);
// the battle's volume sliders use it.
#pragma once

#include "platform/math/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  static void Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
  }

  float value() const { return value_; }
  // Clamped to min … max (rounded with wholeNumbers); notifies only when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  // The knob's diameter on a bar drawn in this rectangle; it is centred on the value, so at
  // either end half of it lies outside the rectangle.
  static float KnobSize(const Rect& bar) { return bar.height * 0.9f < 12 ? 12 : bar.height * 0.9f; }
  // Where a press takes the slider: its rectangle widened by half a knob each side, edges included,
  // so the knob can be grabbed where it is drawn.
  bool TakesPress(Vector2 pixel) const;

  void Awake() override { SetValueWithoutNotify(value_); }
  void OnPointerDown(Vector2 pixel) override { OnDrag(pixel); }
  void OnDrag(Vector2 pixel) override;

 private:
  float Constrain(float v) const;
  float value_ = 0;
};

}  // namespace engine
