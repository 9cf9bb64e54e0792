// The menu's stored Sound and Music switches in the battle: off, the battle's effects and music
// play silent while the sliders' volumes and the fade's listener volume stay as they are; the
// menu, and its clicks, keep to the same switches, and a switch pressed there applies at once.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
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

TEST(SoundSwitches, EachSwitchSilencesItsOwnGroupInTheBattleAndTheMenu) {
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
    // Back in the menu, whose clicks keep to the same switches.
    ASSERT_FALSE(session->engine().LoadSceneNow("menu"));
    EXPECT_EQ(AudioMixer::Main()->IsMuted("SE"), !sw.sound) << what;
    EXPECT_EQ(AudioMixer::Main()->IsMuted("BGM"), !sw.music) << what;
  }
}

}  // namespace

namespace {

// The volume of the last click the menu played, or −1 for none since the last look.
float LastClick(engine::AudioSystem& audio) {
  float volume = -1;
  for (const engine::PlayedSound& s : audio.log())
    if (s.clip == "UI_Click") volume = s.volume;
  audio.ClearLog();
  return volume;
}

TEST(SoundSwitches, MenuButtonsClickAndTheSoundSwitchSilencesTheNextClick) {
  testsupport::SessionOptions o;
  o.scene = "menu";
  std::string error;
  auto session = testsupport::GameSession::Open(o, error);
  ASSERT_TRUE(session) << error;
  engine::PlayerPrefs().SetInt(Veltro::SoundManager::kSoundKey, 1);
  session->Frames(2);
  auto* audio = session->engine().GetSystem<engine::AudioSystem>();
  ASSERT_TRUE(audio);
  const auto press = [&](const char* path) {
    engine::GameObject* object = engine::GameObject::FindPath(path);
    ASSERT_TRUE(object) << path;
    object->GetComponent<engine::Button>()->OnPointerClick({});
    session->Frames(2);
  };
  press("/Canvas/Main/Settings");
  EXPECT_GT(LastClick(*audio), 0);
  press("/Canvas/Settings/SoundSwitch");  // off: its own click is still heard
  EXPECT_GT(LastClick(*audio), 0);
  EXPECT_TRUE(AudioMixer::Main()->IsMuted("SE"));
  press("/Canvas/Settings/MusicSwitch");
  EXPECT_EQ(LastClick(*audio), 0);
  EXPECT_TRUE(AudioMixer::Main()->IsMuted("BGM"));
  press("/Canvas/Settings/SoundSwitch");  // on again
  press("/Canvas/Settings/Back");
  EXPECT_GT(LastClick(*audio), 0);
  EXPECT_FALSE(AudioMixer::Main()->IsMuted("SE"));
}

}  // namespace
