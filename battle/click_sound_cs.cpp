/*
 * Listens to the program-wide button event while enabled and answers a click with one sound,
 * either from the sound manager or from its own audio source.
 */
#include "battle/click_sound_cs.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "services/sound_manager.h"
#include "services/store_links.h"
#include "vehicle/effect_sound.h"

namespace battle {

void Click_Sound_CS::Awake() {
  if (!thisAudioSource) thisAudioSource = GetComponent<engine::AudioSource>();
  if (!thisAudioSource) engine::Log::Warning("AudioSource is not attached to " + gameObject().name() + "; buttons click silently.");
}

void Click_Sound_CS::OnEnable() {
  // The handler holds a bare this, so OnDisable has to remove it before the component goes away.
  clickToken_ = engine::Button::Clicked.Add([this](engine::Button& button) { Clicked(button); });
}

void Click_Sound_CS::OnDisable() {
  engine::Button::Clicked.Remove(clickToken_);
  clickToken_ = {};
}

void Click_Sound_CS::Clicked(engine::Button&) {
  // The player services' sound manager, once the menu has made it, clicks for every scene
  // with its own limit on simultaneous plays.
  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance(); sounds && sounds->button.configured()) {
    Veltro::ButtonClickSound();
    return;
  }
  if (!thisAudioSource || !clickSound) return;
  const engine::AudioSystem* audio = engine::CurrentAudioSystem();
  // At the limit the new click is dropped, not queued; without an audio system the limit is not
  // checked.
  if (audio && audio->PlayingCount(*clickSound) >= vehicle::kMaxSimultaneousPlays) return;
  thisAudioSource->PlayOneShot(clickSound);
}

}  // namespace battle
