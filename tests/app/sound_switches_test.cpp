// The menu's stored Sound and Music switches in the battle: off, the battle's effects and music
// play silent while the sliders' volumes and the fade's listener volume stay as they are; the
// groups play again once the battle is left.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "services/sound_manager.h"
#include "tests/support/game_session.h"

namespace {

using engine::AudioMixer;
using engine::AudioSystem;

struct Switches {
  bool sound, music;
};

// The loudest the battle's playing sources of a group are now.
float Loudest(const std::string& group) {
  float loudest = 0;
  for (const engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
    if (s->outputGroup == group && s->isPlaying()) loudest = std::max(loudest, AudioSystem::EffectiveVolume(*s, 1));
  return loudest;
}

TEST(SoundSwitches, EachSwitchSilencesItsOwnGroupInTheBattleOnly) {
  for (const Switches sw : {Switches{false, false}, Switches{true, false}, Switches{false, true}, Switches{true, true}}) {
    const std::string what = std::string("sound ") + (sw.sound ? "on" : "off") + ", music " + (sw.music ? "on" : "off");
    testsupport::SessionOptions o;
    o.scene = "menu";
    std::string error;
    auto session = testsupport::GameSession::Open(o, error);
    ASSERT_TRUE(session) << error;
    engine::PlayerPrefs().SetInt(Veltro::SoundManager::kSoundKey, sw.sound ? 1 : 0);
    engine::PlayerPrefs().SetInt(Veltro::SoundManager::kMusicKey, sw.music ? 1 : 0);
    ASSERT_FALSE(session->engine().LoadSceneNow("battle"));
    session->Seconds(3);  // faded in, the music started, the engines running
    EXPECT_EQ(engine::AudioListener::volume, 1) << what;
    float dB = 1;
    for (const char* parameter : {"Master_Volume", "SE_Volume", "BGM_Volume"}) {
      ASSERT_TRUE(AudioMixer::Main()->GetFloat(parameter, dB));
      EXPECT_EQ(dB, 0) << what << ": " << parameter;
    }
    const float music = Loudest("BGM"), effects = Loudest("SE");
    EXPECT_EQ(music > 0, sw.music) << what << ": music at " << music;
    EXPECT_EQ(effects > 0, sw.sound) << what << ": effects at " << effects;
    ASSERT_FALSE(session->engine().LoadSceneNow("menu"));
    EXPECT_FALSE(AudioMixer::Main()->IsMuted("SE")) << what;
    EXPECT_FALSE(AudioMixer::Main()->IsMuted("BGM")) << what;
  }
}

}  // namespace
