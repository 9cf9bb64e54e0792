// Versus_Spawner_CS: one tank slot of the networked battle, below the scene's
// start-position marker. Only the server spawns: it makes the tank, writes the
// slot's settings into it, network-spawns it and hands a player slot's tank to
// the connection that claimed the slot. The slot's scores are synchronised.
#pragma once

#include <cstdint>
#include <string>

#include "battle/ai_settings.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"
#include "vehicle/tank_contract.h"

namespace engine {
class Image;
}

namespace versus {

// The slot's AI settings are its AI_Settings, with a slot's own defaults for
// approachDistance (64) and lostCount (30), as in the single-player slot.
class Versus_Spawner_CS : public net::NetworkBehaviour, public battle::AI_Settings, public vehicle::Kill_Ledger {
 public:
  static constexpr std::uint32_t kRpcRpcStart_Display_Image = 0xB51E842D;

  Versus_Spawner_CS() {
    approachDistance = 64;
    lostCount = 30;
  }

  engine::TemplateRef tankPrefab;
  // Network-spawned at the slot on a respawn (not the first spawn), so every machine hears it.
  engine::TemplateRef respawnEffect;
  float interval = 10;
  std::string respawningImageName = "Respawning";
  std::string timerImageName = "Timer";
  // A slot a connection can claim; its relationship is the claiming player's side.
  bool isPlayer = true;
  int relationship = 0;
  float durability = 100;
  float maxSpeed = 7;
  float attackForce = 100;
  float bulletVelocity = 250;
  float reloadTime = 4;
  float recoilForce = 5000;
  int killCount = 1;

  float currentDurability = 0;
  int scoreKills = 0;
  int scoreKilled = 0;
  engine::Ref<engine::GameObject> currentTank;
  bool isSpawning = false;
  engine::Ref<engine::Image> respawningImage;
  engine::Ref<engine::Image> timerImage;
  // The placeholder player object of the connection that claimed this slot (server).
  engine::Ref<net::NetworkIdentity> playerIdentity;

  static void Reflect(engine::TypeBuilder<Versus_Spawner_CS>& t);
  static void Register();

  void NetworkcurrentDurability(float value) { SetSyncVar(currentDurability, value, 1u); }
  void NetworkscoreKills(int value) { SetSyncVar(scoreKills, value, 2u); }
  void NetworkscoreKilled(int value) { SetSyncVar(scoreKilled, value, 4u); }

  // A shell of this slot's tank destroyed a tank (server).
  void Credit_Kill(int) override { NetworkscoreKills(scoreKills + 1); }
  // The networked battle has no result screen, so its slots keep no tally of hits.
  void Credit_Hit(float) override {}
  // The slot's tank's durability after every change (server).
  void Report_Durability(float durability) override { NetworkcurrentDurability(durability); }

  void Awake() override;
  void Update() override;

  // Timed routine "Spawn": waits `interval` unless delay is 0, then replaces the slot's tank.
  engine::Routine Spawn(float delay);

  void RpcStart_Display_Image(bool isServerPlayer);
  void UserCode_RpcStart_Display_Image(bool isServerPlayer);

  bool OnSerialize(net::NetWriter& writer, bool initialState) override;
  void OnDeserialize(net::NetReader& reader, bool initialState) override;

 private:
  void Overwrite_Settings();
};

}  // namespace versus
