// The respawn countdown pictures of a player's slot, shared by both spawner
// twins: finding them at set-up, the timer circle that fills over the wait and
// the seconds left.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Image;
}

namespace battle {

// The image on the scene object `name`, hidden until a countdown shows it;
// fallback when the name is empty. A missing one is logged as
// "<name> (<what>) cannot be found in the scene.".
engine::Ref<engine::Image> Find_Countdown_Image(const std::string& name, const engine::Ref<engine::Image>& fallback,
                                                const char* what);

// Shows both pictures, fills the timer from 0 over `interval` seconds, then hides them.
// A text under the respawning picture reads "Respawning N", N the whole seconds left
// rounded up, and is emptied at the end.
engine::Routine Countdown(engine::Ref<engine::Image> respawningImage, engine::Ref<engine::Image> timerImage,
                          float interval);

// Hides both pictures and empties the seconds: at the countdown's end, or when the slot stops
// respawning (the mission's end) with the countdown still running.
void Hide_Countdown(engine::Image* respawningImage, engine::Image* timerImage);

}  // namespace battle
