// Fixture for the networked battle's scenario tests: a host over the loopback
// transport with a small scene of the battle's parts (controller with message
// text, start-position marker with player and AI slots, a tank template of
// identity and damage), and fake remote clients from the layer's own tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/message_motion_cs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/net_system.h"
#include "platform/net/network_manager.h"
#include "platform/net/network_start_position.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_registration.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/net/net_fixture.h"
#include "vehicle/effect_sound.h"
#include "versus/register.h"
#include "versus/versus_damage_control_cs.h"
#include "versus/versus_game_controller_cs.h"
#include "versus/versus_id_control_cs.h"
#include "versus/versus_impact_sound_cs.h"
#include "versus/versus_player_cs.h"
#include "versus/versus_pos_marker_control_cs.h"
#include "versus/versus_respawn_sound_cs.h"
#include "versus/versus_spawner_cs.h"
#include "versus/versus_tank_list_cs.h"

namespace versustest {

// The fixture puts a small networked battle into an engine that the test steps by hand. SetUp
// registers the components and builds the engine with its physics, input, render and net systems.
// LoadScene then makes the templates and the scene, StartHost opens the loopback transport, and
// Join connects a fake client. Nothing moves on until Frame or Seconds runs, so a test acts,
// steps, and then reads the result through spawner, tankOf, controller or largeText. Those helpers
// look their objects up by name or type at every call and dereference what they find, so the scene
// must be loaded first.
struct Slot {
  std::string name;
  bool isPlayer;
  int relationship;
  int killCount = 1;
};

// What the damage part's destruction sends through the tank.
inline void DestroyTank(versus::Versus_ID_Control_CS* tank) {
  // ASSERT_NE returns from this function alone; the calling test is marked failed but runs on.
  ASSERT_NE(tank, nullptr);
  // Sent directly, the message passes by Get_Damage and its first seconds of immunity, so a test
  // can destroy a tank two frames after it spawns.
  tank->gameObject().BroadcastMessage("Destroy");
}

class VersusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The log is static, and tests count its lines, so those of an earlier test must go first.
    engine::Log::Clear();
    // The registry is a singleton too. It is emptied before the registrations below, since
    // clearing it afterwards would lose them.
    net::NetRegistry::Get().Clear();
    net::RegisterNetComponents();
    versus::RegisterComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterUIComponents();
    engine::RegisterRenderComponents();
    engine::RegisterComponent<battle::Message_Motion_CS>("Message_Motion_CS");
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine_->AddSystem(std::make_unique<engine::InputSystem>());
    engine_->AddSystem(std::make_unique<engine::RenderSystem>());
    // The engine owns the system; net_ is a plain pointer into it.
    net_ = engine_->AddSystem(std::make_unique<net::NetSystem>());
    net_->syncInterval = 0;
  }
  void TearDown() override {
    // The session stops while the engine still lives, because net_ points into the engine that the
    // next line destroys.
    net_->Stop();
    engine_.reset();
    net::NetRegistry::Get().Clear();
  }

  // Besides the rules: a main camera, the markers' canvas, the countdown
  // pictures and a tank list with one column of names per team and the losses.
  // The host's slot, two client slots and an AI slot on each side unless told otherwise.
  void LoadScene(std::vector<Slot> slots = {{"Host_Player", true, 0},
                                           {"Client_Player_1", true, 1},
                                           {"Client_Player_2", true, 1},
                                           {"Host_AI", false, 0},
                                           {"Client_AI", false, 1}},
                 int requiredKillCount = 3, std::function<void(engine::GameObject& tank)> addParts = {}) {
    auto marker = std::make_shared<engine::Template>();
    marker->name = "Test_Marker";
    // BuildDormant returns a list of roots. The builder creates a single parentless object, so
    // front() is the whole template; the same holds for the templates below.
    marker->root = std::move(engine_->BuildDormant([] {
      auto* m = engine::GameObject::Create("Marker");
      m->AddComponent<engine::Image>();
      m->AddComponent<versus::Versus_PosMarker_Control_CS>();
    }).front());
    engine_->RegisterTemplate(marker);
    auto tank = std::make_shared<engine::Template>();
    tank->name = "Test_Tank";
    // addParts is captured by reference, which works because the builder has run by the time
    // front() is taken. The marker is a shared pointer and is copied.
    tank->root = std::move(engine_->BuildDormant([marker, &addParts] {
      auto* t = engine::GameObject::Create("Tank");
      t->AddComponent<net::NetworkIdentity>();
      t->AddComponent<versus::Versus_ID_Control_CS>()->markerPrefab = engine::TemplateRef{marker};
      t->AddComponent<versus::Versus_Damage_Control_CS>();
      // The scene has no ground, so a body left to gravity would fall away from its slot.
      t->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      // Extra parts come last and can rely on the identity and the rigidbody being there. Calling
      // an empty std::function would throw, hence the test.
      if (addParts) addParts(*t);
    }).front());
    engine_->RegisterTemplate(tank);
    auto player = std::make_shared<engine::Template>();
    player->name = "Player";
    player->root = std::move(engine_->BuildDormant([] {
      auto* p = engine::GameObject::Create("Player");
      p->AddComponent<net::NetworkIdentity>();
      p->AddComponent<versus::Versus_Player_CS>();
    }).front());
    engine_->RegisterTemplate(player);
    auto respawn = std::make_shared<engine::Template>();
    respawn->name = "Test_Respawn";
    respawn->root = std::move(engine_->BuildDormant([] {
      auto* r = engine::GameObject::Create("Respawn");
      r->AddComponent<net::NetworkIdentity>();
      r->AddComponent<versus::Versus_Respawn_Sound_CS>();
    }).front());
    engine_->RegisterTemplate(respawn);
    auto impact = std::make_shared<engine::Template>();
    impact->name = "Test_Impact";
    impact->root = std::move(engine_->BuildDormant([] {
      auto* r = engine::GameObject::Create("Impact");
      r->AddComponent<net::NetworkIdentity>();
      r->AddComponent<versus::Versus_Impact_Sound_CS>();
    }).front());
    engine_->RegisterTemplate(impact);
    // Everything is captured by value, since the registered builder is kept by the engine and must
    // not refer to this call's locals.
    engine_->RegisterScene("versustest", [tank, player, respawn, impact, slots, requiredKillCount] {
      auto* manager = engine::GameObject::Create("Net");
      auto* m = manager->AddComponent<net::NetworkManager>();
      m->playerPrefab.target = player;
      // Templates spawned during the battle are listed here; a spawn message names them by their
      // template name, such as "Test_Respawn".
      m->spawnPrefabs.push_back(engine::TemplateRef{tank});
      m->spawnPrefabs.push_back(engine::TemplateRef{respawn});
      m->spawnPrefabs.push_back(engine::TemplateRef{impact});
      auto* text = engine::GameObject::Create("Large_Text");
      text->AddComponent<engine::Text>();
      text->AddComponent<battle::Message_Motion_CS>();
      auto* controllerObject = engine::GameObject::Create("Game_Controller");
      controllerObject->AddComponent<net::NetworkIdentity>()->sceneId = 1;
      auto* controller = controllerObject->AddComponent<versus::Versus_Game_Controller_CS>();
      controller->requiredKillCount = requiredKillCount;
      controller->largeText = text->GetComponent<engine::Text>();
      auto* eye = engine::GameObject::Create("Camera");
      eye->SetTag("MainCamera");
      eye->transform().SetPosition({0, 50, -200});
      eye->AddComponent<engine::Camera>();
      auto* images = engine::GameObject::Create("Canvas_Images");
      images->AddComponent<engine::Canvas>();
      images->AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
      for (const char* picture : {"Respawning", "Timer"})
        engine::GameObject::Create(picture, &images->transform())->AddComponent<engine::Image>();
      auto* list = engine::GameObject::Create("Tank_List");
      auto* panel = list->AddComponent<versus::Versus_Tank_List_CS>();
      panel->thisCanvas = list->AddComponent<engine::Canvas>();
      // The cell's object name is the column's name, which listColumn uses to pick its rows.
      const auto cell = [list](const char* name) {
        return engine::GameObject::Create(name, &list->transform())->AddComponent<engine::Text>();
      };
      panel->friendNameText = cell("Friend_Name");
      panel->enemyNameText = cell("Enemy_Name");
      panel->enemyKilledText = cell("Enemy_Killed");
      controller->tankListScript = panel;
      auto* marker = engine::GameObject::Create("Start_Position");
      marker->AddComponent<net::NetworkStartPosition>();
      // Slot identities count up from 10, clear of the controller's 1: the five default slots get
      // 10 to 14.
      int sceneId = 10;
      for (const Slot& slot : slots) {
        // Children are created in the order of the list, and that hierarchy order decides which
        // slot a connection claims first. Names must differ, because spawner() finds a slot by
        // name.
        auto* object = engine::GameObject::Create(slot.name, &marker->transform());
        object->AddComponent<net::NetworkIdentity>()->sceneId = sceneId++;
        auto* spawner = object->AddComponent<versus::Versus_Spawner_CS>();
        spawner->tankPrefab = engine::TemplateRef{tank};
        spawner->respawnEffect = engine::TemplateRef{respawn};
        spawner->isPlayer = slot.isPlayer;
        spawner->relationship = slot.relationship;
        spawner->killCount = slot.killCount;
        // One second between destruction and respawn, or 60 frames; the waits in the tests are
        // chosen around it.
        spawner->interval = 1;
        // Tests look for this 150 and the 9 below in a spawned tank to see that the slot's
        // settings reached it.
        spawner->attackForce = 150;
        spawner->maxSpeed = 9;
      }
    });
    // An empty result means the scene loaded. As in DestroyTank, a failure here leaves LoadScene
    // but not the test.
    ASSERT_FALSE(engine_->LoadSceneNow("versustest").has_value());
  }

  net::LoopbackTransport* StartHost(bool dedicated = false) {
    auto t = std::make_unique<net::LoopbackTransport>();
    // The pointer is taken before the move hands the transport to the net system. The caller uses
    // it to add peers and must not delete it.
    auto* raw = t.get();
    net_->StartHost(std::move(t), dedicated);
    return raw;
  }
  // The frame after AddPeer lets the host take up the connection before the peer speaks, and the
  // second one delivers hello and ready. Tests step further frames before they expect the joiner's
  // tank.
  nettest::FakePeer Join(net::LoopbackTransport* t) {
    nettest::FakePeer peer(t->AddPeer());
    Frame();
    peer.SendHello();
    peer.SendReady();
    Frame();
    return peer;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60);
  }
  // Rounds to the nearest whole frame: 0.5 s is 30 frames, and 0.51 s is 30.6, so 31 where plain
  // truncation would give 30.
  void Seconds(double s) { Frame(int(s * 60 + 0.5)); }

  versus::Versus_Game_Controller_CS& controller() {
    return *engine::FindObjectOfType<versus::Versus_Game_Controller_CS>();
  }
  versus::Versus_Spawner_CS& spawner(const std::string& name) {
    return *engine::GameObject::Find(name)->GetComponent<versus::Versus_Spawner_CS>();
  }
  // Gives whatever tank the slot holds now: a wreck until it is replaced, then the new tank, and
  // null while the slot is empty. Ask again after stepping frames rather than keeping the pointer.
  versus::Versus_ID_Control_CS* tankOf(const std::string& slot) {
    engine::GameObject* tank = spawner(slot).currentTank.get();
    return tank ? tank->GetComponent<versus::Versus_ID_Control_CS>() : nullptr;
  }
  // The texts of one column of the tank list, in row order.
  std::vector<std::string> listColumn(const std::string& name) {
    std::vector<std::string> texts;
    const engine::Transform& list = engine::GameObject::Find("Tank_List")->transform();
    // The rows of a column are direct children of the list that share one name, so child order is
    // row order. A child without a Text is skipped.
    for (int i = 0; i < list.childCount(); ++i)
      if (engine::GameObject& child = list.GetChild(i)->gameObject(); child.name() == name)
        if (auto* text = child.GetComponent<engine::Text>()) texts.push_back(text->text);
    return texts;
  }
  // A headless audio system and stand-in clips, to count the sounds heard here.
  engine::AudioSystem& Hear(std::initializer_list<const char*> clips) {
    // The clip maker keeps the bare character pointer, so the names must outlive this call, as
    // string literals do. Each clip is 4410 samples of a constant 0.1.
    for (const char* clip : clips)
      engine::AudioClipLibrary::Register(clip, [clip] { return engine::synth::MakeClip(clip, std::vector<float>(4410, 0.1f)); });
    // Every call adds another audio system, so a test names all its clips in one call. The engine
    // owns the system, and the reference ends with it.
    return *engine_->AddSystem(std::make_unique<engine::AudioSystem>());
  }
  engine::AudioSystem& HearRespawns() { return Hear({vehicle::kRespawnSound}); }
  static std::vector<std::string> Heard(const engine::AudioSystem& audio) {
    std::vector<std::string> clips;
    for (const engine::PlayedSound& s : audio.log()) clips.push_back(s.clip);
    return clips;
  }
  static long RespawnsHeard(const engine::AudioSystem& audio) {
    // Counts over the whole log, so the number keeps growing through a test unless the log is
    // cleared.
    return std::count_if(audio.log().begin(), audio.log().end(),
                         [](const engine::PlayedSound& s) { return s.clip == vehicle::kRespawnSound; });
  }
  std::string largeText() { return engine::GameObject::Find("Large_Text")->GetComponent<engine::Text>()->text; }

  std::unique_ptr<engine::Engine> engine_;
  net::NetSystem* net_ = nullptr;
};

}  // namespace versustest
