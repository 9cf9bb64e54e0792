/*
 * Shows one text at a time, either fixed in place or sliding across the screen, and hides it after
 * the slide. Awake caches the components and the resting position that Show_Message relies on.
 * Show_Message sets text and colours, then either parks the text or starts the Motion routine.
 * isWorking is shared between them: clearing it tells a running Motion to stop.
 */
#include "battle/message_motion_cs.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace battle {

void Message_Motion_CS::Reflect(engine::TypeBuilder<Message_Motion_CS>& t) {
  t.field("motionCurve", &Message_Motion_CS::motionCurve)
      .field("thisText", &Message_Motion_CS::thisText)
      .field("textTransform", &Message_Motion_CS::textTransform)
      .field("shadowScript", &Message_Motion_CS::shadowScript)
      .field("outlineScript", &Message_Motion_CS::outlineScript)
      .field("initialPos", &Message_Motion_CS::initialPos)
      .field("isWorking", &Message_Motion_CS::isWorking)
      .message("Hide_Message", &Message_Motion_CS::Hide_Message);
}

void Message_Motion_CS::Awake() {
  thisText = GetComponent<engine::Text>();
  if (!thisText) engine::Log::Warning("Text for the message cannot be found on " + gameObject().name() + ".");
  else thisText->SetEnabled(false);
  textTransform = GetComponent<engine::RectTransform>();
  shadowScript = GetComponent<engine::Shadow>();
  outlineScript = GetComponent<engine::Outline>();
  // Taken before any motion moves the object, so a message without a time limit can return here.
  initialPos = transform().position();
}

void Message_Motion_CS::Show_Message(const std::string& message, float displayingTime, const engine::Color& color) {
  if (!thisText) return;
  thisText->SetEnabled(true);
  thisText->text = message;
  if (shadowScript) shadowScript->effectColor = color;
  if (outlineScript) outlineScript->effectColor = color;
  if (std::isinf(displayingTime) && displayingTime > 0) {
    // Stops a running motion at its next step, which would otherwise drag the parked text away.
    isWorking = false;
    transform().SetPosition(initialPos);
    return;
  }
  StartRoutine(Motion(displayingTime));
}

void Message_Motion_CS::Hide_Message() {
  if (thisText) thisText->SetEnabled(false);
}

engine::Routine Message_Motion_CS::Motion(float displayingTime) {
  if (isWorking) {
    // The running motion sees the flag cleared at its next step and leaves the text to us.
    isWorking = false;
    // Setting the flag again without this wait would hide the change from the older motion, and
    // both would move the text.
    co_await engine::NextFrame{};
  }
  isWorking = true;
  const engine::Vector3 kept = transform().position();
  const float textWidth = textTransform ? textTransform->rect().width : 0.0f;
  const float totalWidth = textWidth + float(engine::Screen::width());
  const float halfWidth = textWidth * 0.5f;
  float life = 0;
  while (life < 1) {
    // Leaves without hiding, because the text already shows a newer message.
    if (!isWorking) co_return;
    // With a 400 wide text on a 1000 wide screen, curve values 0 and 1 give x = -200 and x = 1200.
    transform().SetPosition({totalWidth * motionCurve.Evaluate(life) - halfWidth, kept.y, kept.z});
    life += engine::Time::deltaTime() / displayingTime;
    co_await engine::NextFrame{};
  }
  isWorking = false;
  Hide_Message();
}

}  // namespace battle
