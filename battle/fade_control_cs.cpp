/*
 * Fades the picture and the global listener volume together, frame by frame, through Apply.
 * Fade_In starts from Awake, while Fade_Out is left to a caller; both return at once when there is
 * no image, leaving the volume untouched.
 */
#include "battle/fade_control_cs.h"

#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace battle {

void Fade_Control_CS::Reflect(engine::TypeBuilder<Fade_Control_CS>& t) { t.field("fadeImage", &Fade_Control_CS::fadeImage); }

void Fade_Control_CS::Awake() { StartRoutine(Fade_In(1.0f)); }

void Fade_Control_CS::CoverScreen() {
  if (auto* rect = fadeImage->gameObject().GetComponent<engine::RectTransform>())
    rect->sizeDelta = {float(engine::Screen::width()), float(engine::Screen::height())};
}

void Fade_Control_CS::Apply(float opacity, float listenerVolume) {
  engine::AudioListener::volume = listenerVolume;
  engine::Color c = fadeImage->color;
  c.a = opacity;
  fadeImage->color = c;
  // A cleared fade no longer stands between the finger and the controls under it.
  fadeImage->raycastTarget = opacity > 0;
}

engine::Routine Fade_Control_CS::Fade_In(float seconds) {
  if (!fadeImage) co_return;
  CoverScreen();
  float rate = 1;
  while (rate > 0) {
    // Tested again each frame because the image can be destroyed while the routine waits.
    if (!fadeImage) co_return;
    Apply(rate, 1 - rate);
    rate -= engine::Time::deltaTime() / seconds;
    co_await engine::NextFrame{};
  }
  // The loop ends before drawing a rate of 0 or less, so this lands on fully clear and full
  // volume.
  if (fadeImage) Apply(0, 1);
}

engine::Routine Fade_Control_CS::Fade_Out(float seconds) {
  if (!fadeImage) co_return;
  CoverScreen();
  // Fading from the current volume avoids a jump: starting at 0.8, a rate of 0.5 gives 0.4.
  const float startVolume = engine::AudioListener::volume;
  float rate = 1;
  while (rate > 0) {
    if (!fadeImage) co_return;
    Apply(1 - rate, rate * startVolume);
    rate -= engine::Time::deltaTime() / seconds;
    co_await engine::NextFrame{};
  }
}

}  // namespace battle
