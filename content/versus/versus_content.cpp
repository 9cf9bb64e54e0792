#include "content/versus/versus_content.h"

#include "battle/ai_registration.h"
#include "battle/delete_timer_cs.h"
#include "content/battle/battle_content.h"
#include "content/tank/tank_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/network_identity.h"
#include "platform/net/network_transform.h"
#include "versus/versus_ai_control_cs.h"
#include "versus/versus_ai_hand_control_cs.h"
#include "versus/versus_bullet_nav_cs.h"
#include "versus/versus_cameras.h"
#include "versus/versus_cannon_control_cs.h"
#include "versus/versus_damage_control_cs.h"
#include "versus/versus_fire_control_cs.h"
#include "versus/versus_fire_spawn_cs.h"
#include "versus/versus_id_control_cs.h"
#include "versus/versus_impact_sound_cs.h"
#include "versus/versus_respawn_sound_cs.h"
#include "versus/versus_turret_control_cs.h"
#include "versus/versus_wheel_control_cs.h"
#include "versus/versus_wheel_rotate_cs.h"

namespace content::versus_scene {

using engine::GameObject;
using tank::AddPart;

const tank::TankParts& VersusParts() {
  static const tank::TankParts parts{
      "Versus_",
      [](GameObject& root) {
        root.AddComponent<net::NetworkIdentity>();
        root.AddComponent<versus::Versus_ID_Control_CS>();
      },
      &AddPart<vehicle::Damage_Core, versus::Versus_Damage_Control_CS>,
      // A player's tank is driven where its owner sits; an AI variant clears this.
      // A hull changes course slowly: eight poses a second, played two send
      // intervals late so that one lost pose still leaves two around the shown
      // time, follow to a few centimetres at well under half the traffic of twenty.
      [](GameObject& hull) {
        auto* sync = hull.AddComponent<net::NetworkTransform>();
        sync->clientAuthority = true;
        sync->sendRate = 8;
        sync->interpolationDelay = 0.25f;
      },
      &AddPart<vehicle::Wheel_Control_CS, versus::Versus_Wheel_Control_CS>,
      &AddPart<vehicle::Wheel_Rotate_CS, versus::Versus_Wheel_Rotate_CS>,
      &AddPart<vehicle::Turret_Control_CS, versus::Versus_Turret_Control_CS>,
      &AddPart<vehicle::Cannon_Control_CS, versus::Versus_Cannon_Control_CS>,
      &AddPart<vehicle::Fire_Control_CS, versus::Versus_Fire_Control_CS>,
      &AddPart<vehicle::Fire_Spawn_CS, versus::Versus_Fire_Spawn_CS>,
      &AddPart<vehicle::Camera_Rotate_CS, versus::Versus_Camera_Rotate_CS>,
      &AddPart<vehicle::Camera_Zoom_CS, versus::Versus_Camera_Zoom_CS>,
      &AddPart<vehicle::GunCamera_Control_CS, versus::Versus_GunCamera_Control_CS>,
      &AddPart<vehicle::Bullet_Nav_CS, versus::Versus_Bullet_Nav_CS>,
      [](GameObject& root) {
        root.AddComponent<net::NetworkIdentity>();
        root.AddComponent<net::NetworkTransform>();
      },
      [](GameObject& effect) { effect.AddComponent<versus::Versus_Impact_Sound_CS>(); }};
  return parts;
}

namespace {

const battle::AI_Rig_Parts& VersusAIParts() {
  static const battle::AI_Rig_Parts parts{
      [](GameObject& core) -> battle::AI_Control_CS* { return core.AddComponent<versus::Versus_AI_Control_CS>(); },
      [](GameObject& hand) -> battle::AI_Hand_Control_CS* {
        return hand.AddComponent<versus::Versus_AI_Hand_Control_CS>();
      }};
  return parts;
}

// Spawned by a slot's respawn on every machine: it sounds the tank's return and goes.
void RegisterRespawnEffect(engine::Engine& engine) {
  auto effect = std::make_shared<engine::Template>();
  effect->name = "Versus_Respawn";
  effect->root = std::move(engine.BuildDormant([] {
    GameObject* root = GameObject::Create("Versus_Respawn");
    root->AddComponent<net::NetworkIdentity>();
    root->AddComponent<versus::Versus_Respawn_Sound_CS>();
    root->AddComponent<battle::Delete_Timer_CS>()->lifeTime = 1;
  }).front());
  engine.RegisterTemplate(effect);
}

}  // namespace

void RegisterVersusScene(engine::Engine& engine, const std::string& root) {
  const tank::TankParts& parts = VersusParts();
  tank::BuildShell(engine, parts);
  RegisterRespawnEffect(engine);
  std::string error;
  // Every tank carries a marker; it hides itself over its owner's own tank.
  const engine::TemplateRef marker{engine.LoadTemplateFile(root + "/templates/versus/position_marker.json", error)};
  if (!marker) engine::Log::Warning("Networked tanks get no position marker: " + error);
  for (const tank::TankDesign& design : {tank::TankDesign{}, battle_scene::LightDesign(), battle_scene::HeavyDesign()}) {
    auto player = tank::BuildTank(engine, design, parts);
    auto ai = battle::RegisterAITankTemplate(engine, player->name, "Versus_AI_" + design.name, VersusAIParts());
    for (const auto& made : {player, ai}) {
      if (!made) continue;
      if (auto* identity = made->root->GetComponent<versus::Versus_ID_Control_CS>()) identity->markerPrefab = marker;
    }
    // The server drives an AI tank, whoever watches it.
    if (ai)
      if (auto* sync = ai->root->GetComponentInChildren<net::NetworkTransform>(true)) sync->clientAuthority = false;
  }
  engine.RegisterScene("versus", root + "/scenes/versus.json");
  engine.RegisterScene("versus_duel", root + "/scenes/versus_duel.json");
}

}  // namespace content::versus_scene
