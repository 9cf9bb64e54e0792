/*
 * Ties a networked tank to its battle: Start announces it to the controller and to its own parts,
 * and Destroy or OnDestroy takes it out again. Driving and aiming arrive through the CmdSync
 * calls, whose UserCode bodies write the synchronised variables that OnSerialize sends and
 * OnDeserialize reads back. Firing goes from CmdFire to a shell made on the server and launched by
 * Spawn_Bullet, then back out through RpcFire_Linkage to the fire control. Update copies the AI's
 * action into a synchronised variable, which the position marker reads for its opacity.
 */
#include "versus/versus_id_control_cs.h"

#include <algorithm>
#include <tuple>

#include "battle/pos_marker_control_cs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/net_system.h"
#include "platform/physics/rigidbody.h"
#include "versus/sync_vars.h"
#include "versus/versus_ai_control_cs.h"
#include "versus/versus_bullet_nav_cs.h"
#include "versus/versus_fire_control_cs.h"
#include "versus/versus_fire_spawn_cs.h"
#include "versus/versus_game_controller_cs.h"
#include "versus/versus_pos_marker_control_cs.h"
#include "versus/versus_spawner_cs.h"

namespace versus {

namespace {
constexpr const char* kIdentityClass = "Versus_ID_Control_CS";
}

void Versus_ID_Control_CS::Reflect(engine::TypeBuilder<Versus_ID_Control_CS>& t) {
  t.field("relationship", &Versus_ID_Control_CS::relationship)
      .field("killCount", &Versus_ID_Control_CS::killCount)
      .field("markerPrefab", &Versus_ID_Control_CS::markerPrefab)
      .field("canvasName", &Versus_ID_Control_CS::canvasName)
      .field("controllerScript", &Versus_ID_Control_CS::controllerScript)
      .field("spawnerScript", &Versus_ID_Control_CS::spawnerScript)
      .field("markerScript", &Versus_ID_Control_CS::markerScript)
      .field("fireControlScript", &Versus_ID_Control_CS::fireControlScript)
      .field("fireScript", &Versus_ID_Control_CS::fireScript)
      .field("aiActionType", &Versus_ID_Control_CS::aiActionType)
      .field("wheelLeftRate", &Versus_ID_Control_CS::wheelLeftRate)
      .field("wheelRightRate", &Versus_ID_Control_CS::wheelRightRate)
      .field("turretAng", &Versus_ID_Control_CS::turretAng)
      .field("cannonAng", &Versus_ID_Control_CS::cannonAng)
      .field("maxSpeed", &Versus_ID_Control_CS::maxSpeed)
      .field("attackForce", &Versus_ID_Control_CS::attackForce)
      .field("bulletVelocity", &Versus_ID_Control_CS::bulletVelocity)
      .field("reloadTime", &Versus_ID_Control_CS::reloadTime)
      .field("recoilForce", &Versus_ID_Control_CS::recoilForce)
      .message("Destroy", &Versus_ID_Control_CS::Destroy);
}

// Each constant here must be the one its sender passes to CallCommand or CallRpc: kCmdCmdFire, for
// example, binds UserCode_CmdFire here and is what CmdFire sends. A new command or remote call
// needs both halves.
void Versus_ID_Control_CS::Register() {
  net::RegisterCommand(kIdentityClass, kCmdCmdFire, "CmdFire", &Versus_ID_Control_CS::UserCode_CmdFire);
  net::RegisterCommand(kIdentityClass, kCmdCmdSync_Wheel_Rate, "CmdSync_Wheel_Rate",
                       &Versus_ID_Control_CS::UserCode_CmdSync_Wheel_Rate);
  net::RegisterCommand(kIdentityClass, kCmdCmdSync_Turret_Rotation, "CmdSync_Turret_Rotation",
                       &Versus_ID_Control_CS::UserCode_CmdSync_Turret_Rotation);
  net::RegisterCommand(kIdentityClass, kCmdCmdSync_Cannon_Rotation, "CmdSync_Cannon_Rotation",
                       &Versus_ID_Control_CS::UserCode_CmdSync_Cannon_Rotation);
  net::RegisterRpc(kIdentityClass, kRpcRpcFire_Linkage, "RpcFire_Linkage", &Versus_ID_Control_CS::UserCode_RpcFire_Linkage);
  net::NetRegistry::Get().RegisterClass(kIdentityClass, 0);
}

vehicle::Tank_Brain* Versus_ID_Control_CS::Brain() const {
  return storedTankProp ? storedTankProp->aiScript.get() : nullptr;
}
// Defined here and not in the header, because converting the controller to its Tank_Battle base
// needs the full class, which the header only forward-declares.
vehicle::Tank_Battle* Versus_ID_Control_CS::Battle() const { return controllerScript.get(); }
// Null on clients, since only the server's spawner fills spawnerScript.
vehicle::Kill_Ledger* Versus_ID_Control_CS::Ledger() const { return spawnerScript.get(); }

void Versus_ID_Control_CS::Start() {
  if (engine::GameObject* tagged = engine::GameObject::FindWithTag("GameController"))
    if (auto* controller = tagged->GetComponent<Versus_Game_Controller_CS>()) controllerScript = controller;
  if (controllerScript) controllerScript->Receive_ID(*this);
  else engine::Log::Error("There is no 'Game_Controller' in the scene.");
  // The parts receive this identity only after the controller has been found and told of the tank,
  // so Battle() already answers when they ask for it.
  BroadcastMessage("Get_ID_Script", static_cast<engine::Component*>(this));
  // A tank without an AI brain holds action 2, which the marker draws at full opacity. Update
  // leaves that value alone, as it copies only from an existing brain.
  if (!storedTankProp || !storedTankProp->aiScript) NetworkaiActionType(2);
  if (markerPrefab && !canvasName.empty()) Set_PosMarker();
}

void Versus_ID_Control_CS::Update() {
  if (!isServer() || !storedTankProp) return;
  // Runs every frame on the server, but the setter marks the variable's bit only on a change, so a
  // steady action causes no new traffic.
  if (const Versus_AI_Control_CS* brain = storedTankProp->aiScript.get()) NetworkaiActionType(brain->actionType);
}

void Versus_ID_Control_CS::Set_PosMarker() {
  engine::GameObject* marker = battle::Create_Pos_Marker(markerPrefab, canvasName);
  markerScript = marker ? marker->GetComponent<Versus_PosMarker_Control_CS>() : nullptr;
  // A tank with no record yet hands over a null hull, and the marker then removes itself in its
  // next LateUpdate that finds a camera.
  if (markerScript)
    markerScript->Take_Owner(*this, storedTankProp ? storedTankProp->bodyTransform.get() : nullptr);
}

void Versus_ID_Control_CS::Destroy() {
  // A wreck that hears "Destroy" again is counted once.
  const bool wasInPlay = !gameObject().CompareTag("Finish");
  // The old tag has to be read before this line, or every tank would look like a wreck already.
  // The server's spawner watches for "Finish" to start the respawn.
  gameObject().SetTag("Finish");
  if (markerScript) engine::Destroy(&markerScript->gameObject());
  if (!wasInPlay) return;
  // Counts on the server only, because spawnerScript is empty elsewhere; clients receive the new
  // score through the slot's synchronised variables.
  if (spawnerScript) spawnerScript->NetworkscoreKilled(spawnerScript->scoreKilled + 1);
  if (controllerScript) controllerScript->Remove_Tank(storedTankProp, relationship);
  // Side 0 passes true and side 1 passes false; a tank of another side leaves the tally as it is.
  // The amount is the tank's own killCount, so one worth 3 passes 3.
  if (isServer() && controllerScript && (relationship == 0 || relationship == 1))
    controllerScript->Update_KillCount(relationship == 0, killCount);
}

// Also runs when the spawner clears a wreck for its respawn. Remove_Tank is then called a second
// time for the same tank, so it has to accept one that is already out of its lists.
void Versus_ID_Control_CS::OnDestroy() {
  // Removed without "Destroy" (its connection left): out of the lists, marker gone, nothing counted.
  if (controllerScript) controllerScript->Remove_Tank(storedTankProp, relationship);
  if (markerScript) engine::Destroy(&markerScript->gameObject());
}

void Versus_ID_Control_CS::CmdFire(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 velocity) {
  CallCommand(kCmdCmdFire, "CmdFire", &Versus_ID_Control_CS::UserCode_CmdFire, position, rotation, velocity);
}

void Versus_ID_Control_CS::UserCode_CmdFire(engine::Vector3 position, engine::Quaternion rotation,
                                            engine::Vector3 velocity) {
  // A refused request returns before the remote call as well, so it makes neither a shell nor
  // firing effects. The host's own shots skip the gate.
  if (From_Client() && !Accept_Fire(*this, fireGate_, position)) return;
  if (fireScript && fireScript->bulletPrefab) {
    if (engine::GameObject* shell = engine::Instantiate(fireScript->bulletPrefab, position, rotation)) {
      if (auto* nav = shell->GetComponent<Versus_Bullet_Nav_CS>()) {
        // Damage comes from the server's copy of attackForce; the command carries only position,
        // rotation and velocity. Both values are set before the routine starts, so the shell has
        // them before it moves.
        nav->attackForce = attackForce;
        nav->spawnerScript = spawnerScript.get();
      }
      StartRoutine(Spawn_Bullet(shell, velocity));
    }
  }
  RpcFire_Linkage();
}

// The arguments are taken by value because the routine outlives the call that started it;
// references to the caller's locals would dangle after the wait.
engine::Routine Versus_ID_Control_CS::Spawn_Bullet(engine::Ref<engine::GameObject> bulletObject,
                                                   engine::Vector3 velocity) {
  co_await engine::WaitForFixedUpdate{};
  // The shell may have been destroyed during the wait, in which case the reference reads as empty
  // and nothing is launched or spawned.
  if (!bulletObject) co_return;
  // Velocity is set before the network spawn, so the shell is already moving when it is handed to
  // the other machines.
  if (auto* body = bulletObject->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
  if (net::NetSystem* system = net::NetSystem::Current()) system->Spawn(bulletObject.get());
}

void Versus_ID_Control_CS::RpcFire_Linkage() {
  CallRpc(kRpcRpcFire_Linkage, "RpcFire_Linkage", &Versus_ID_Control_CS::UserCode_RpcFire_Linkage);
}

void Versus_ID_Control_CS::UserCode_RpcFire_Linkage() {
  if (fireControlScript) fireControlScript->Fire_Linkage();
}

void Versus_ID_Control_CS::CmdSync_Wheel_Rate(float leftRate, float rightRate) {
  CallCommand(kCmdCmdSync_Wheel_Rate, "CmdSync_Wheel_Rate", &Versus_ID_Control_CS::UserCode_CmdSync_Wheel_Rate,
              leftRate, rightRate);
}

void Versus_ID_Control_CS::UserCode_CmdSync_Wheel_Rate(float leftRate, float rightRate) {
  // Clamps the pair together, writing both results back into the parameters. Rates from the host
  // itself are stored unchanged.
  if (From_Client()) std::tie(leftRate, rightRate) = Clamped_Wheel_Rates(*this, leftRate, rightRate);
  NetworkwheelLeftRate(leftRate);
  NetworkwheelRightRate(rightRate);
}

void Versus_ID_Control_CS::CmdSync_Turret_Rotation(float tempAng) {
  CallCommand(kCmdCmdSync_Turret_Rotation, "CmdSync_Turret_Rotation",
              &Versus_ID_Control_CS::UserCode_CmdSync_Turret_Rotation, tempAng);
}

void Versus_ID_Control_CS::UserCode_CmdSync_Turret_Rotation(float tempAng) { NetworkturretAng(tempAng); }

void Versus_ID_Control_CS::CmdSync_Cannon_Rotation(float tempAng) {
  CallCommand(kCmdCmdSync_Cannon_Rotation, "CmdSync_Cannon_Rotation",
              &Versus_ID_Control_CS::UserCode_CmdSync_Cannon_Rotation, tempAng);
}

void Versus_ID_Control_CS::UserCode_CmdSync_Cannon_Rotation(float tempAng) { NetworkcannonAng(tempAng); }

// The order of the variables must match OnDeserialize and the bits in the setters: turretAng is
// sixth here and its setter marks 32, the sixth bit. Add a new variable at the same place in all
// three.
bool Versus_ID_Control_CS::OnSerialize(net::NetWriter& writer, bool initialState) {
  return WriteSyncVars(writer, initialState, syncVarDirtyBits(), relationship, killCount, aiActionType, wheelLeftRate,
                       wheelRightRate, turretAng, cannonAng, maxSpeed, attackForce, bulletVelocity, reloadTime,
                       recoilForce);
}

void Versus_ID_Control_CS::OnDeserialize(net::NetReader& reader, bool initialState) {
  ReadSyncVars(reader, initialState, relationship, killCount, aiActionType, wheelLeftRate, wheelRightRate, turretAng,
               cannonAng, maxSpeed, attackForce, bulletVelocity, reloadTime, recoilForce);
}

}  // namespace versus
