/*
 * Finds, runs and hides a respawn countdown made of two images and an optional text.
 * Find_Countdown_Image prepares an image at set-up, Countdown updates it once per frame, and
 * Hide_Countdown clears the display. The state lives in the images and the routine's own
 * variables.
 */
#include "battle/respawn_countdown.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace battle {

engine::Ref<engine::Image> Find_Countdown_Image(const std::string& name, const engine::Ref<engine::Image>& fallback,
                                                const char* what) {
  // An empty name returns the fallback as it is, neither hidden nor logged.
  if (name.empty()) return fallback;
  engine::Ref<engine::Image> image = fallback;
  // A found object replaces the fallback even if it has no image, which then leads to the warning.
  if (engine::GameObject* found = engine::GameObject::Find(name)) image = found->GetComponent<engine::Image>();
  if (image) image->SetEnabled(false);
  else engine::Log::Warning(name + " (" + what + ") cannot be found in the scene.");
  return image;
}

engine::Routine Countdown(engine::Ref<engine::Image> respawningImage, engine::Ref<engine::Image> timerImage,
                          float interval) {
  if (!respawningImage || !timerImage) co_return;
  respawningImage->SetEnabled(true);
  timerImage->SetEnabled(true);
  engine::Ref<engine::Text> seconds = respawningImage->gameObject().GetComponentInChildren<engine::Text>();
  // Counted on this routine's own clock, the one that ends the wait.
  for (float elapsed = 0; elapsed < interval; elapsed += engine::Time::deltaTime()) {
    // The image may have been destroyed during the wait, so it is checked again each frame.
    if (!timerImage) co_return;
    timerImage->fillAmount = elapsed / interval;
    // With an interval of 5 and 1.25 elapsed, the circle is a quarter full and the text says 4.
    if (seconds) seconds->text = "Respawning " + std::to_string(int(std::ceil(interval - elapsed)));
    co_await engine::NextFrame{};
  }
  Hide_Countdown(respawningImage.get(), timerImage.get());
}

// Either pointer may be null; the other image is still hidden.
void Hide_Countdown(engine::Image* respawningImage, engine::Image* timerImage) {
  if (respawningImage) {
    if (auto* seconds = respawningImage->gameObject().GetComponentInChildren<engine::Text>()) seconds->text.clear();
    respawningImage->SetEnabled(false);
  }
  if (timerImage) timerImage->SetEnabled(false);
}

}  // namespace battle
