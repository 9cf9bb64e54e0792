// Message_Motion_CS: the battle's one large message ("Mission Start", scores,
// the result), sliding across the screen along a drawn curve, then hidden.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/vector3.h"

namespace engine {
class Outline;
class RectTransform;
class Shadow;
class Text;
}  // namespace engine

namespace battle {

class Message_Motion_CS : public engine::Component {
 public:
  // Life 0 … 1 to placement 0 (just off the left edge) … 1 (just off the right edge).
  engine::AnimationCurve motionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::Text> thisText;
  engine::Ref<engine::RectTransform> textTransform;
  engine::Ref<engine::Shadow> shadowScript;
  engine::Ref<engine::Outline> outlineScript;
  engine::Vector3 initialPos;
  bool isWorking = false;

  static void Reflect(engine::TypeBuilder<Message_Motion_CS>& t);

  void Awake() override;

  // displayingTime may be infinity: the message then stays put until Hide_Message.
  void Show_Message(const std::string& message, float displayingTime, const engine::Color& color);
  void Hide_Message();

 private:
  engine::Routine Motion(float displayingTime);
};

}  // namespace battle
