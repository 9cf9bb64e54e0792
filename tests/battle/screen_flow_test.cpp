// Scene flow and sound around a battle: the fade, the menu button, the volume
// options, the music, a tank's engine sound, and the leaderboard report at the end.
#include <algorithm>
#include <memory>

#include "battle/audio_manager_cs.h"
#include "battle/fade_control_cs.h"
#include "battle/kill_counter_cs.h"
#include "battle/message_motion_cs.h"
#include "battle/option_manager_cs.h"
#include "battle/scene_open_cs.h"
#include "battle/screen_registration.h"
#include "battle/se_control_cs.h"
#include "battle/tank_list_cs.h"
#include "battle/simple_control_cs.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/score_reporter.h"
#include "services/veltro_battle_services.h"
#include "tests/support/battle_fixture.h"

namespace {

// Drives battle-scene parts in a simulated engine: fixtures assemble objects by hand, Frames and
// Seconds move time on, and the expectations read component state. A component that needs its
// fields at set-up is put on an inactive object, filled in and then activated; activating first
// would run the set-up with empty fields. SceneFlow adds the screen components and an audio
// system, EngineSound extends it with a tank, and BattleEnd starts from the plain battle scene
// with the battle services. The listener volume and the game service outlive a scene, so the
// fixtures put them back afterwards.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
  return engine::synth::MakeClip(name, engine::synth::Tone(220, 220, 0.5f));
}

class SceneFlow : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    battle::RegisterScreenComponents();
    // Kept as a pointer so that a test can read the log of sounds that were really played.
    audio = engine_->AddSystem(std::make_unique<engine::AudioSystem>());
  }
  // The listener volume is static and a fade may leave it at 0 or halfway, which would carry over
  // into the next test.
  void TearDown() override {
    BattleScene::TearDown();
    engine::AudioListener::volume = 1;
  }

  engine::Image* FadeImage() {
    engine::GameObject* o = engine::GameObject::Create("Fade_Image");
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<engine::Image>();
  }
  // The picture is assigned while the object is inactive, so activation already finds it. A null
  // image is a valid argument and stands for a scene without a fade picture.
  battle::Fade_Control_CS* Fade(engine::Image* image) {
    engine::GameObject* o = engine::GameObject::Create("Fade");
    o->SetActive(false);
    auto* fade = o->AddComponent<battle::Fade_Control_CS>();
    fade->fadeImage = image;
    o->SetActive(true);
    return fade;
  }

  engine::AudioSystem* audio = nullptr;
};

TEST_F(SceneFlow, SceneStartFadesThePictureAndTheSoundIn) {
  engine::Image* image = FadeImage();
  Fade(image);
  // No frame has run yet: activation alone has to make the picture opaque and mute the sound,
  // otherwise the scene would flash up before the fade.
  EXPECT_EQ(image->color.a, 1);
  EXPECT_EQ(engine::AudioListener::volume, 0);
  EXPECT_EQ(image->gameObject().GetComponent<engine::RectTransform>()->sizeDelta,
            (engine::Vector2{float(engine::Screen::width()), float(engine::Screen::height())}));
  Seconds(0.5);
  // The fade takes about a second, so half a second gives roughly half volume; the tolerance
  // absorbs the frame steps.
  EXPECT_NEAR(engine::AudioListener::volume, 0.5f, 0.05f);
  // 0.5 + 0.6 = 1.1 s is past the end of the fade, so the final values can be compared exactly.
  Seconds(0.6);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(engine::AudioListener::volume, 1);
}

TEST_F(SceneFlow, WithoutAPictureNothingFades) {
  // 0.7 is neither muted nor full, so both a fade that starts at 0 and one that ends at 1 would be
  // noticed.
  engine::AudioListener::volume = 0.7f;
  Fade(nullptr);
  Seconds(1.2);
  EXPECT_EQ(engine::AudioListener::volume, 0.7f);
}

TEST_F(SceneFlow, MenuButtonDuringAPauseStillFadesAndOpensTheScene) {
  engine_->RegisterScene("next", [] { engine::GameObject::Create("Next_Scene_Marker"); });
  engine::Image* image = FadeImage();
  Fade(image);
  // Lets the opening fade finish, so the closing fade starts from a clear picture and full volume.
  Seconds(1.1);
  engine::GameObject* menu = engine::GameObject::Create("Menu_Button");
  auto* push = menu->AddComponent<engine::Button>();
  auto* open = menu->AddComponent<battle::Scene_Open_CS>();
  open->sceneName = "next";
  // The button calls its listener by name on the menu object, the way a scene file would wire it,
  // so renaming Button_Push breaks this link without a compile error.
  push->onClick.persistent.push_back({menu, "Button_Push", {}});
  engine::GameObject* other = engine::GameObject::Create("Other_Button");
  auto* otherButton = other->AddComponent<engine::Button>();
  auto* otherPicture = other->AddComponent<engine::Image>();
  auto* otherLabel = engine::GameObject::Create("Label", &other->transform())->AddComponent<engine::Text>();

  // With time scale 0 a fade that runs on game time would stand still, so the press itself has to
  // set the scale back to 1, which is checked before a frame passes.
  engine::Time::SetTimeScale(0);
  push->Press();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(push->enabled());
  // The press switches off controls on unrelated objects as well, including a label on a child, so
  // nothing else can be pressed while the scene fades out.
  EXPECT_FALSE(otherButton->enabled());
  EXPECT_FALSE(otherPicture->enabled());
  EXPECT_FALSE(otherLabel->enabled());
  Seconds(0.5);
  // The closing fade runs the other way: after half a second the alpha has climbed from 0 to about
  // 0.5 and the volume has dropped from 1 to about 0.5.
  EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(engine::AudioListener::volume, 0.5f, 0.05f);
  // The scene must not change while the fade is still running; it opens by 0.5 + 0.55 = 1.05 s.
  EXPECT_EQ(engine_->activeSceneName(), "");
  Seconds(0.55);
  EXPECT_EQ(engine_->activeSceneName(), "next");
  EXPECT_NE(engine::GameObject::Find("Next_Scene_Marker"), nullptr);
}

TEST_F(SceneFlow, VolumeSliderAtItsMinimumSilences) {
  auto mixer = std::make_shared<engine::AudioMixer>("Options_Test");
  // Set before the options object wakes, because its set-up copies the mixer's value to the
  // slider.
  mixer->SetFloat(battle::Option_Manager_CS::kMasterParameter, -10);
  engine::GameObject* s = engine::GameObject::Create("Master_Slider");
  auto* slider = s->AddComponent<engine::Slider>();
  slider->minValue = -40;
  slider->maxValue = 0;
  engine::GameObject* o = engine::GameObject::Create("Options");
  o->SetActive(false);
  auto* options = o->AddComponent<battle::Option_Manager_CS>();
  options->audioMixer = mixer;
  options->masterVolumeSlider = slider;
  o->SetActive(true);
  EXPECT_EQ(slider->value(), -10);  // the slider shows the mixer
  // Connected after the set-up, so from here on a slider change goes through the options object
  // into the mixer.
  slider->onValueChanged.persistent.push_back({o, "masterVolume", {}});

  // At the slider's minimum of -40 the mixer gets -80 instead; one step above it, -39 passes
  // through unchanged, and so does 0.
  struct Case {
    float slider;
    float mixer;
  } cases[] = {{-40, -80}, {-39, -39}, {0, 0}};
  for (const Case& c : cases) {
    slider->SetValue(c.slider);
    // 1 is none of the expected levels, so a GetFloat that left the variable alone could not pass
    // by accident.
    float dB = 1;
    ASSERT_TRUE(mixer->GetFloat(battle::Option_Manager_CS::kMasterParameter, dB));
    EXPECT_EQ(dB, c.mixer) << c.slider;
    EXPECT_EQ(options->masterVolume(), c.mixer);
  }
  options->SetSEVolume(-40);  // no slider: no minimum to compare with
  EXPECT_EQ(options->seVolume(), -40);
}

TEST_F(SceneFlow, MusicStartsAfterItsLagAndAMissingClipChangesNothing) {
  engine::GameObject* o = engine::GameObject::Create("Game_Controller");
  auto* source = o->AddComponent<engine::AudioSource>();
  auto* music = o->AddComponent<battle::Audio_Manager_CS>();
  music->mainBGMAudioClip = Clip("Battle");
  music->victoryAudioClip = Clip("Victory");
  // With a lag of 0.5 s the source is still silent at 0.4 s and playing at 0.6 s.
  music->StartRoutine(music->Start_Music(0.5f));
  Seconds(0.4);
  EXPECT_FALSE(source->isPlaying());
  Seconds(0.2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->clip->name, "Battle");
  // No defeat clip was assigned, so once the lag is over the source must still hold the battle
  // music.
  music->StartRoutine(music->Play_Defeat(0.5f));
  Seconds(0.6);
  EXPECT_EQ(source->clip->name, "Battle");
  music->StartRoutine(music->Play_Victory(0.5f));
  Seconds(0.6);
  EXPECT_EQ(source->clip->name, "Victory");
  ASSERT_FALSE(audio->log().empty());
  // The log shows that the victory clip was played and not merely assigned to the source.
  EXPECT_EQ(audio->log().back().clip, "Victory");
}

class EngineSound : public SceneFlow {
 protected:
  // A tank root with the sound on a child; without a clip source the component refuses.
  battle::SE_Control_CS* Sound(bool withSource, bool simple) {
    // Activated at the end of the helper, when the source, its clip and forSimpleTank are in
    // place, since the sound component decides at set-up whether it can work.
    tank = engine::GameObject::Create("Tank");
    tank->SetActive(false);
    if (simple) {
      simpleDrive = tank->AddComponent<battle::Simple_Control_CS>();
      simpleDrive->SetEnabled(false);  // only its rates are read here
    }
    engine::GameObject* o = engine::GameObject::Create("Engine_Sound", &tank->transform());
    if (withSource) {
      source = o->AddComponent<engine::AudioSource>();
      source->clip = Clip("Engine");
    }
    auto* se = o->AddComponent<battle::SE_Control_CS>();
    se->forSimpleTank = simple;
    tank->SetActive(true);
    return se;
  }
  // A kinematic body is not moved by gravity or contacts, so the wheels stay at rest and the speed
  // read from them is zero. Get_Reference takes the wheel radius from the sphere collider.
  engine::Transform* Wheel(const char* name) {
    engine::GameObject* w = engine::GameObject::Create(name, &tank->transform());
    auto* body = w->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    w->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    return &w->transform();
  }

  engine::GameObject* tank = nullptr;
  engine::AudioSource* source = nullptr;
  battle::Simple_Control_CS* simpleDrive = nullptr;
};

TEST_F(EngineSound, WithoutASourceItReportsAndRemovesItself) {
  Sound(false, false);
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("AudioSource is not attached to Engine_Sound"));
  EXPECT_EQ(tank->GetComponentInChildren<battle::SE_Control_CS>(), nullptr);
}

TEST_F(EngineSound, ATankAtRestFallsToIdleWithinFiftyFrames) {
  battle::SE_Control_CS* se = Sound(true, false);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  se->Get_Reference(true, Wheel("Left_Wheel"));
  se->Get_Reference(false, Wheel("Right_Wheel"));
  EXPECT_EQ(se->leftRadius, 0.5f);
  Frames(1);  // no top speed from the drive yet: idle, never a division by zero
  EXPECT_EQ(se->currentRate, 0);
  se->maxSpeed = 7;
  // Starts at full load to measure the fall: 49 steps of 0.02 leave 1 - 0.98 = 0.02, still above
  // zero, and the fiftieth reaches idle.
  se->currentRate = 1;
  Frames(49);
  EXPECT_GT(se->currentRate, 0);
  Frames(1);
  EXPECT_NEAR(se->currentRate, 0, 1e-5);  // fifty float steps of 0.02 leave a rounding crumb
  EXPECT_NEAR(source->pitch, se->minPitch, 1e-5);
  EXPECT_NEAR(source->volume, se->minVolume, 1e-5);
}

TEST_F(EngineSound, SimpleTankTurningOnTheSpotRunsAtHalfLoad) {
  battle::SE_Control_CS* se = Sound(true, true);
  simpleDrive->currentSpeedRate = -1;
  simpleDrive->currentTurnRate = 1;
  // From 0 or from 1, a rate of 0.5 is 25 steps of 0.02 away, so 40 frames are enough to settle.
  Frames(40);
  EXPECT_FLOAT_EQ(se->currentRate, 0.5f);
  // The test leaves the pitch and volume limits at the component's defaults, so changing those
  // defaults changes these two numbers.
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
}

TEST_F(EngineSound, PauseSilencesAndDestructionRemovesIt) {
  battle::SE_Control_CS* se = Sound(true, false);
  // The message is sent to the tank root and has to reach the sound on its child.
  tank->BroadcastMessage("Pause", true);
  EXPECT_FALSE(se->enabled());
  EXPECT_FALSE(source->isPlaying());
  tank->BroadcastMessage("Pause", false);
  EXPECT_TRUE(se->enabled());
  EXPECT_TRUE(source->isPlaying());
  tank->BroadcastMessage("Destroy");
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Engine_Sound"), nullptr);
}

// Does not build on SceneFlow, so a test that needs the screen components or the audio system adds
// them itself.
class BattleEnd : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    Veltro::RegisterBattleServices();
  }
  void TearDown() override {
    BattleScene::TearDown();
    // The service is global; clearing it keeps later tests from reporting through it.
    engine::SetGameService(nullptr);
  }
  // Matches the whole log line, so a report with another score, board name or wording is not
  // counted.
  static long Reports() {
    const auto& lines = engine::Log::Lines();
    return std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
      return l.text == "Game service: reported 1200 to 'High Score'.";
    });
  }
};

TEST_F(BattleEnd, OneLeaderboardReportPerFinishedBattle) {
  // Reports looks for exactly this number, so the two must be changed together.
  engine::PlayerPrefs().SetString("score", "1200");
  engine::GameObject::Create("Score_Reporter")->AddComponent<Veltro::ScoreReporter>();
  battle::Game_Controller_CS* controller = Controller();
  Frames(1);
  // A full goal's worth of kills in one call ends the battle at once, and the report is expected
  // before another frame runs.
  controller->Update_KillCount(false, controller->requiredKillCount);
  EXPECT_EQ(Reports(), 1);
  controller->Update_KillCount(true, controller->requiredKillCount);  // after the end: ignored
  // Gives a second, delayed report the time to show up before the final count.
  Seconds(1);
  EXPECT_EQ(Reports(), 1);
}

TEST_F(BattleEnd, ScreensFollowTheController) {
  battle::RegisterScreenComponents();
  engine_->AddSystem(std::make_unique<engine::AudioSystem>());
  engine::GameObject* large = engine::GameObject::Create("Large_Text");
  large->SetActive(false);
  large->AddComponent<engine::RectTransform>();
  auto* text = large->AddComponent<engine::Text>();
  auto* shadow = large->AddComponent<engine::Shadow>();
  large->AddComponent<battle::Message_Motion_CS>();
  large->SetActive(true);
  engine::GameObject& controllerObject = *engine::GameObject::Create("Game_Controller");
  controllerObject.SetActive(false);
  auto* controller = controllerObject.AddComponent<battle::Game_Controller_CS>();
  controller->largeText = text;
  controllerObject.SetActive(true);
  auto* source = controllerObject.AddComponent<engine::AudioSource>();
  auto* music = controllerObject.AddComponent<battle::Audio_Manager_CS>();
  // The controller object is already active here, but no frame has run, so the clips are in place
  // before the music starts.
  music->mainBGMAudioClip = Clip("Battle");
  music->victoryAudioClip = Clip("Victory");
  auto* counter = engine::GameObject::Create("Kill_Counter")->AddComponent<battle::KillCounter_CS>();
  counter->barEnemy = engine::GameObject::Create("Bar_Enemy")->AddComponent<engine::Image>();
  counter->barFriend = engine::GameObject::Create("Bar_Friend")->AddComponent<engine::Image>();
  engine::GameObject* panel = engine::GameObject::Create("Tank_List");
  auto* canvas = panel->AddComponent<engine::Canvas>();
  // The canvas sits on the same object as the list, so the object is put to sleep until thisCanvas
  // is set.
  panel->SetActive(false);
  panel->AddComponent<battle::Tank_List_CS>()->thisCanvas = canvas;
  panel->SetActive(true);

  Frames(1);
  EXPECT_EQ(counter->barEnemy->fillAmount, 1);  // the opening flash
  Seconds(0.5);
  EXPECT_EQ(text->text, "Mission Start");
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(shadow->effectColor, controller->friendColor);
  EXPECT_EQ(text->color, engine::Color::white());
  // The waits add up from the first frame: about 0.5 s for the message, 1.1 s for the music, 2.1 s
  // for the list and 4.1 s for its closing. Changing one of them shifts the later checks.
  Seconds(0.6);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip->name, "Battle");
  Seconds(1);
  EXPECT_FALSE(text->enabled());  // a one-second message
  EXPECT_TRUE(canvas->enabled());  // the opening list display, from 2 s for 2 s
  Seconds(2);
  EXPECT_FALSE(canvas->enabled());

  controller->Update_KillCount(false, 1);
  // The bar moves to its new value over time; 0.6 s is long enough to compare it exactly.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(counter->barFriend->fillAmount, 1.0f / 3);  // the friendly team scored
  EXPECT_EQ(counter->barEnemy->fillAmount, 0);
  controller->Update_KillCount(false, controller->requiredKillCount);
  Seconds(0.6);
  EXPECT_EQ(source->clip->name, "Victory");
  EXPECT_EQ(text->text, controller->clearString);
  // 0.6 + 2 = 2.6 s after the end, just inside the three seconds; a one-second message like the
  // opening one would be gone by now.
  Seconds(2);
  EXPECT_TRUE(text->enabled());  // the result stays three seconds
  EXPECT_TRUE(canvas->enabled());
  // 32.6 s after the end the list must have closed by itself.
  Seconds(30);
  EXPECT_FALSE(canvas->enabled());
}

}  // namespace
