// Audio_Manager_CS: the battle music on the controller's object — the main
// theme after the opening, victory or defeat at the end.
#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace battle {

class Audio_Manager_CS : public engine::Component {
 public:
  // The controller's timings: music half a second into its opening, result music half a second after the end.
  static constexpr float kMusicStartSeconds = 1.0f;
  static constexpr float kResultLagSeconds = 0.5f;

  std::shared_ptr<engine::AudioClip> mainBGMAudioClip;
  std::shared_ptr<engine::AudioClip> victoryAudioClip;
  std::shared_ptr<engine::AudioClip> defeatAudioClip;
  engine::Ref<engine::AudioSource> thisAudioSource;  // the one on this object when not set

  static void Reflect(engine::TypeBuilder<Audio_Manager_CS>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Each waits lag seconds of game time, then loops its clip.
  engine::Routine Start_Music(float lag);
  engine::Routine Play_Victory(float lag);
  engine::Routine Play_Defeat(float lag);
  void Play_BGM(const std::shared_ptr<engine::AudioClip>& clip, bool looping);

 private:
  // Reads the clip when the wait is over, so a clip changed meanwhile is the one played.
  engine::Routine Play_After(float lag, std::shared_ptr<engine::AudioClip> Audio_Manager_CS::*clip);
  // Beside a controller that does not cue the music itself, follow its opening and its end.
  void On_Battle_End();

  engine::EventToken stateToken_;
};

}  // namespace battle
