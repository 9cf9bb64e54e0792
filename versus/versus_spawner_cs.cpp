/*
 * Runs a tank slot's life cycle on the server. Update starts Spawn for an empty AI slot or for a
 * wreck tagged "Finish", while a player slot's first Spawn is started by the player object that
 * claims it. Spawn shows the countdown through a remote call, waits, replaces the old tank, fills
 * in the new one through Overwrite_Settings and only then sends it out. The isSpawning flag keeps
 * a single respawn running per wreck.
 */
#include "versus/versus_spawner_cs.h"

#include "battle/respawn_countdown.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/net_system.h"
#include "platform/ui/image.h"
#include "vehicle/effect_sound.h"
#include "versus/sync_vars.h"
#include "versus/versus_ai_control_cs.h"
#include "versus/versus_damage_control_cs.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

namespace {
constexpr const char* kSpawnerClass = "Versus_Spawner_CS";
}

void Versus_Spawner_CS::Reflect(engine::TypeBuilder<Versus_Spawner_CS>& t) {
  t.field("tankPrefab", &Versus_Spawner_CS::tankPrefab)
      .field("respawnEffect", &Versus_Spawner_CS::respawnEffect)
      .field("interval", &Versus_Spawner_CS::interval)
      .field("respawningImageName", &Versus_Spawner_CS::respawningImageName)
      .field("timerImageName", &Versus_Spawner_CS::timerImageName)
      .field("isPlayer", &Versus_Spawner_CS::isPlayer)
      .field("relationship", &Versus_Spawner_CS::relationship)
      .field("durability", &Versus_Spawner_CS::durability)
      .field("maxSpeed", &Versus_Spawner_CS::maxSpeed)
      .field("attackForce", &Versus_Spawner_CS::attackForce)
      .field("bulletVelocity", &Versus_Spawner_CS::bulletVelocity)
      .field("reloadTime", &Versus_Spawner_CS::reloadTime)
      .field("recoilForce", &Versus_Spawner_CS::recoilForce)
      .field("killCount", &Versus_Spawner_CS::killCount)
      .field("waypointPack", &Versus_Spawner_CS::waypointPack)
      .field("waypointRadius", &Versus_Spawner_CS::waypointRadius)
      .field("patrolType", &Versus_Spawner_CS::patrolType)
      .field("noAttack", &Versus_Spawner_CS::noAttack)
      .field("noChase", &Versus_Spawner_CS::noChase)
      .field("visibilityRadius", &Versus_Spawner_CS::visibilityRadius)
      .field("detectCount", &Versus_Spawner_CS::detectCount)
      .field("approachDistance", &Versus_Spawner_CS::approachDistance)
      .field("lostCount", &Versus_Spawner_CS::lostCount)
      .field("currentDurability", &Versus_Spawner_CS::currentDurability)
      .field("scoreKills", &Versus_Spawner_CS::scoreKills)
      .field("scoreKilled", &Versus_Spawner_CS::scoreKilled)
      .field("currentTank", &Versus_Spawner_CS::currentTank)
      .field("isSpawning", &Versus_Spawner_CS::isSpawning)
      .field("respawningImage", &Versus_Spawner_CS::respawningImage)
      .field("timerImage", &Versus_Spawner_CS::timerImage)
      .field("playerIdentity", &Versus_Spawner_CS::playerIdentity);
}

void Versus_Spawner_CS::Register() {
  net::RegisterRpc(kSpawnerClass, kRpcRpcStart_Display_Image, "RpcStart_Display_Image",
                   &Versus_Spawner_CS::UserCode_RpcStart_Display_Image);
  net::NetRegistry::Get().RegisterClass(kSpawnerClass, 0);
}

void Versus_Spawner_CS::Awake() {
  // Without a template the slot disables itself, which stops its Update and so any spawning from
  // there.
  if (!tankPrefab) {
    engine::Log::Error("Spawner '" + gameObject().name() + "' has no tank template; it spawns nothing.");
    SetEnabled(false);
    return;
  }
  // Done before the isPlayer test, so AI slots prepare the sounds too.
  vehicle::Prepare_Effect_Sounds();
  // Every machine finds the pictures: the countdown may show on any of them.
  if (!isPlayer) return;
  respawningImage = battle::Find_Countdown_Image(respawningImageName, respawningImage, "Image for Respawning");
  timerImage = battle::Find_Countdown_Image(timerImageName, timerImage, "Image for Timer Circle");
}

void Versus_Spawner_CS::Update() {
  if (!isServer()) return;
  if (!currentTank) {
    // A player slot waits for a connection to claim it.
    if (!isPlayer) StartRoutine(Spawn(0));
    return;
  }
  // The wreck keeps its "Finish" tag through the whole wait, so without isSpawning every frame of
  // it would start another respawn.
  if (currentTank->CompareTag("Finish") && !isSpawning) StartRoutine(Spawn(interval));
}

// The delay only chooses between a first spawn and a respawn; the wait itself lasts interval
// seconds. With the default of 10, Update passes 10 and the routine counts down, waits 10 seconds
// and plays the respawn effect; a delay of 0 skips all three.
engine::Routine Versus_Spawner_CS::Spawn(float delay) {
  isSpawning = true;
  if (delay != 0) {
    if (isPlayer && respawningImage && timerImage) {
      // Read while the wreck still exists, since it is destroyed further down. On the server,
      // isLocalPlayer is true only for the host's own tank, which tells the machines whose
      // countdown this is.
      const auto* tankIdentity = currentTank ? currentTank->GetComponent<net::NetworkIdentity>() : nullptr;
      RpcStart_Display_Image(tankIdentity && tankIdentity->isLocalPlayer());
    }
    co_await engine::WaitForSeconds{interval};
  }
  // Disabled at mission end: the slot stays pending for good.
  if (!enabled()) co_return;
  // Gone before the new tank exists, so no machine holds both.
  if (currentTank) engine::DestroyImmediate(currentTank.get());
  currentTank = engine::Instantiate(tankPrefab, transform().position(), transform().rotation());
  if (!currentTank) {
    // Clearing the flag lets an AI slot try again on its next Update, as currentTank is still
    // empty.
    isSpawning = false;
    co_return;
  }
  // Has to precede the network spawn, so that the tank goes out with the slot's values and not the
  // template's defaults.
  Overwrite_Settings();
  net::NetSystem* system = net::NetSystem::Current();
  if (delay != 0 && respawnEffect)
    if (engine::GameObject* effect = engine::Instantiate(respawnEffect, transform().position(), transform().rotation()))
      if (system) system->Spawn(effect);
  if (system) system->Spawn(currentTank.get());
  // Follows the tank's own spawn and is repeated on each respawn, because every new tank must be
  // given to the connection again. The placeholder's identity stays recorded for this; if it is
  // gone, the tank is left without an owner.
  if (system && isPlayer && playerIdentity)
    system->ReplacePlayerForConnection(playerIdentity->connectionToClient(), currentTank.get(),
                                       playerIdentity->playerControllerId());
  isSpawning = false;
}

void Versus_Spawner_CS::Overwrite_Settings() {
  engine::GameObject& tank = *currentTank;
  if (auto* identity = tank.GetComponent<Versus_ID_Control_CS>()) {
    identity->Networkrelationship(relationship);
    identity->NetworkkillCount(killCount);
    identity->NetworkmaxSpeed(maxSpeed);
    identity->NetworkattackForce(attackForce);
    identity->NetworkbulletVelocity(bulletVelocity);
    identity->NetworkreloadTime(reloadTime);
    identity->NetworkrecoilForce(recoilForce);
    // A plain reference that is not synchronised, so it stays empty on clients. Scoring uses it,
    // and shells take their spawner from it.
    identity->spawnerScript = this;
  }
  // The slot passes itself as the AI settings, which it inherits from AI_Settings.
  battle::Overwrite_Shared_Settings<Versus_Damage_Control_CS, Versus_AI_Control_CS>(tank, durability, *this);
  if (auto* damage = tank.GetComponent<Versus_Damage_Control_CS>()) damage->spawnerScript = this;
}

void Versus_Spawner_CS::RpcStart_Display_Image(bool isServerPlayer) {
  CallRpc(kRpcRpcStart_Display_Image, "RpcStart_Display_Image", &Versus_Spawner_CS::UserCode_RpcStart_Display_Image,
          isServerPlayer);
}

void Versus_Spawner_CS::UserCode_RpcStart_Display_Image(bool isServerPlayer) {
  // A host player's countdown shows on the host only, a client player's on every other machine.
  if (isServer() == isServerPlayer) StartRoutine(battle::Countdown(respawningImage, timerImage, interval));
}

// The order must match OnDeserialize and the setter bits: currentDurability 1, scoreKills 2,
// scoreKilled 4.
bool Versus_Spawner_CS::OnSerialize(net::NetWriter& writer, bool initialState) {
  return WriteSyncVars(writer, initialState, syncVarDirtyBits(), currentDurability, scoreKills, scoreKilled);
}

void Versus_Spawner_CS::OnDeserialize(net::NetReader& reader, bool initialState) {
  ReadSyncVars(reader, initialState, currentDurability, scoreKills, scoreKilled);
}

}  // namespace versus
