/*
 * Starts looping music one second after Start and replaces it with a victory or defeat clip when
 * the battle ends. The state event reaches On_Battle_End, which judges the outcome from the
 * controller's counts, and the three cue routines all run through Play_After into Play_BGM. Both
 * automatic cues need a controller on the same object.
 */
#include "battle/audio_manager_cs.h"

#include "battle/game_controller_cs.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace battle {

void Audio_Manager_CS::Reflect(engine::TypeBuilder<Audio_Manager_CS>& t) {
  t.field("mainBGMAudioClip", &Audio_Manager_CS::mainBGMAudioClip)
      .field("victoryAudioClip", &Audio_Manager_CS::victoryAudioClip)
      .field("defeatAudioClip", &Audio_Manager_CS::defeatAudioClip)
      .field("thisAudioSource", &Audio_Manager_CS::thisAudioSource);
}

void Audio_Manager_CS::Awake() {
  if (!thisAudioSource) thisAudioSource = GetComponent<engine::AudioSource>();
  // A missing source is only reported; Play_BGM then does nothing.
  if (!thisAudioSource) engine::Log::Warning("AudioSource for the music cannot be found on " + gameObject().name() + ".");
}

void Audio_Manager_CS::OnEnable() {
  // Capturing a Ref rather than this lets the handler find out that the component is gone before
  // calling it.
  engine::Ref<Audio_Manager_CS> self = this;
  stateToken_ = Game_Controller_CS::GameStateChanged.Add([self](Veltro::GameState now, Veltro::GameState) {
    if (Audio_Manager_CS* music = self.get(); music && now == Veltro::GameState::GameOver) music->On_Battle_End();
  });
}

void Audio_Manager_CS::OnDisable() { Game_Controller_CS::GameStateChanged.Remove(stateToken_); }

void Audio_Manager_CS::Start() {
  if (GetComponent<Game_Controller_CS>()) StartRoutine(Start_Music(kMusicStartSeconds));
}

void Audio_Manager_CS::On_Battle_End() {
  const Game_Controller_CS* controller = GetComponent<Game_Controller_CS>();
  // The event is shared by the whole program, so a manager with no controller beside it ignores
  // it.
  if (!controller) return;
  // Defeat is decided first, as the controller does.
  if (controller->friendKilledCount >= controller->requiredKillCount) StartRoutine(Play_Defeat(kResultLagSeconds));
  else StartRoutine(Play_Victory(kResultLagSeconds));
}

engine::Routine Audio_Manager_CS::Start_Music(float lag) { return Play_After(lag, &Audio_Manager_CS::mainBGMAudioClip); }
engine::Routine Audio_Manager_CS::Play_Victory(float lag) { return Play_After(lag, &Audio_Manager_CS::victoryAudioClip); }
engine::Routine Audio_Manager_CS::Play_Defeat(float lag) { return Play_After(lag, &Audio_Manager_CS::defeatAudioClip); }

engine::Routine Audio_Manager_CS::Play_After(float lag, std::shared_ptr<engine::AudioClip> Audio_Manager_CS::*clip) {
  co_await engine::WaitForSeconds{lag};
  Play_BGM(this->*clip, true);
}

void Audio_Manager_CS::Play_BGM(const std::shared_ptr<engine::AudioClip>& clip, bool looping) {
  // With no clip assigned this returns before touching the source, so whatever was playing goes
  // on.
  if (!clip || !thisAudioSource) return;
  thisAudioSource->clip = clip;
  thisAudioSource->loop = looping;
  thisAudioSource->Play();
}

}  // namespace battle
