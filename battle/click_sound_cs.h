// Click_Sound_CS: the soft click every pressed button of the scene makes. Through the sound
// manager's button sound when the player services run (its own limit applies), else as a
// one-shot on the audio source of its own object (effects group, heard flat), at most as many
// at once as the effect sounds allow. In the menu, the battle and the proving ground.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event.h"
#include "platform/core/type_builder.h"

namespace engine {
class Button;
}

namespace battle {

class Click_Sound_CS : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> clickSound;
  engine::Ref<engine::AudioSource> thisAudioSource;

  static void Reflect(engine::TypeBuilder<Click_Sound_CS>& t) {
    t.field("clickSound", &Click_Sound_CS::clickSound).field("thisAudioSource", &Click_Sound_CS::thisAudioSource);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Clicked(engine::Button& button);
  engine::EventToken clickToken_;
};

}  // namespace battle
