/*
 * Builds the light and heavy tank templates, derives an AI template from each of the three tanks,
 * and ties the scene name to its file. The bases have to exist before the AI variants are made
 * from them, so the order of calls matters.
 */
#include "content/battle/battle_content.h"

#include "battle/ai_registration.h"
#include "battle/id_control_cs.h"
#include "content/tank/tank_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace content::battle_scene {

// Quick and thin-skinned: outruns the others, hits softer, reloads sooner.
tank::TankDesign LightDesign() {
  // Fields not set here keep TankDesign's defaults, as in HeavyDesign.
  tank::TankDesign d;
  d.name = "Tank_Light";
  d.hullSize = {1.9f, 0.9f, 3.6f};
  d.hullMass = 1500;
  d.turretSize = {1.4f, 0.5f, 1.6f};
  d.gunLength = 2.2f;
  d.durability = 220;
  d.attackForce = 80;
  d.bulletVelocity = 260;
  d.reloadTime = 3;
  d.maxSpeed = 9;
  return d;
}

// Slow and hard to kill, with the heaviest gun.
tank::TankDesign HeavyDesign() {
  tank::TankDesign d;
  d.name = "Tank_Heavy";
  d.hullSize = {2.4f, 1.1f, 4.4f};
  d.hullMass = 3000;
  d.turretSize = {1.9f, 0.7f, 2.2f};
  d.gunLength = 3.0f;
  d.durability = 420;
  d.attackForce = 130;
  d.bulletVelocity = 240;
  d.reloadTime = 5;
  d.maxSpeed = 5.5f;
  return d;
}

void RegisterBattleScene(engine::Engine& engine, const std::string& root) {
  tank::BuildTank(engine, LightDesign());
  tank::BuildTank(engine, HeavyDesign());
  battle::RegisterAIObstacleTemplate(engine);
  // The AI tanks carry a position marker; the player's own tank needs none.
  std::string error;
  // A marker that fails to load costs only a warning; the AI tanks are registered without it.
  const engine::TemplateRef marker{engine.LoadTemplateFile(root + "/templates/battle/position_marker.json", error)};
  if (!marker) engine::Log::Warning("AI tanks get no position marker: " + error);
  for (const char* base : {"Tank_A", "Tank_Light", "Tank_Heavy"}) {
    // Tank_Light gives AI_Tank_Light, for example. A base that yields no template is skipped and
    // the others still go through.
    auto made = battle::RegisterAITankTemplate(engine, base, std::string("AI_") + base);
    if (!made || !marker) continue;
    if (auto* identity = made->root->GetComponent<battle::ID_Control_CS>()) identity->markerPrefab = marker;
  }
  engine.RegisterScene("battle", root + "/scenes/battle.json");
}

}  // namespace content::battle_scene
