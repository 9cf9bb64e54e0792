#include "versus/versus_damage_control_cs.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "vehicle/damage_display_cs.h"
#include "vehicle/durability.h"
#include "versus/sync_vars.h"

namespace versus {

void Versus_Damage_Control_CS::Reflect(engine::TypeBuilder<Versus_Damage_Control_CS>& t) {
  using C = Versus_Damage_Control_CS;
  t.field("durability", &C::durability)
      .field("aiUpperOffset", &C::aiUpperOffset)
      .field("destroyedPrefab", &C::destroyedPrefab)
      .field("textPrefab", &C::textPrefab)
      .field("canvasName", &C::canvasName)
      .field("warningName", &C::warningName)
      .field("warningDuration", &C::warningDuration)
      .field("warningAlpha", &C::warningAlpha)
      .field("dyingPrefab", &C::dyingPrefab)
      .field("dyingRate", &C::dyingRate)
      .field("bodyTransform", &C::bodyTransform)
      .field("killHight", &C::killHight)
      .field("dyingObject", &C::dyingObject)
      .field("isInvincible", &C::isInvincible)
      .field("initialDurability", &C::initialDurability)
      .field("isDestroyed", &C::isDestroyed)
      .field("warningCount", &C::warningCount)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Destroy", &C::Destroy);
}

void Versus_Damage_Control_CS::Register() {
  using C = Versus_Damage_Control_CS;
  net::RegisterCommand("Versus_Damage_Control_CS", kCmdCmdStart_Destroying, "CmdStart_Destroying",
                       &C::UserCode_CmdStart_Destroying);
  net::RegisterRpc("Versus_Damage_Control_CS", kRpcRpcDisplay_Damage, "RpcDisplay_Damage",
                   &C::UserCode_RpcDisplay_Damage);
  net::RegisterRpc("Versus_Damage_Control_CS", kRpcRpcStart_Destroying, "RpcStart_Destroying",
                   &C::UserCode_RpcStart_Destroying);
  net::NetRegistry::Get().RegisterClass("Versus_Damage_Control_CS");
}

void Versus_Damage_Control_CS::Start() {
  if (isServer()) {
    NetworkinitialDurability(durability);
    Report_Durability();
    StartRoutine(Invincible_Timer(5));
  }
  // A late joiner gets a tank already destroyed by damage: a wreck from its first frame.
  if (isDestroyed) {
    destroying_ = true;
    gameObject().BroadcastMessage("Destroy");
  }
}

void Versus_Damage_Control_CS::Update() {
  if (destroying_) return;
  if (isServer() && Fallen_Or_Rolled()) {
    Send_Destroying();
    return;
  }
  if (isLocalPlayer() && engine::CurrentInput().GetButtonDown("Destruct")) CmdStart_Destroying();
}

bool Versus_Damage_Control_CS::Get_Damage(float damageValue) {
  // A second shell in the step that destroyed the tank must not destroy it again.
  if (!isServer() || isInvincible || destroying_) return false;
  const vehicle::DamageOutcome outcome = vehicle::ApplyDamage(durability, damageValue, initialDurability);
  durability = outcome.durability;
  Report_Durability();
  if (!outcome.destroyed) {
    if (displayScript) RpcDisplay_Damage(durability);
    // Only the host's own tank flashes: the warning is shown where the damage is applied.
    if (isLocalPlayer() && warningImage) StartRoutine(Hit_Warning());
    Start_Dying_If_Hit();
    return false;
  }
  NetworkisDestroyed(true);
  Send_Destroying();
  return true;
}

void Versus_Damage_Control_CS::Get_Recovery(float recoveryValue) {
  if (!isServer() || destroying_) return;
  durability = vehicle::ApplyRecovery(durability, recoveryValue, initialDurability);
  Report_Durability();
  if (displayScript) RpcDisplay_Damage(durability);
  Stop_Dying_If_Recovered();
}

void Versus_Damage_Control_CS::Send_Destroying() {
  destroying_ = true;
  // However it ends, a destroyed tank has no durability left, on every machine's tank list.
  durability = 0;
  Report_Durability();
  RpcStart_Destroying();
}

void Versus_Damage_Control_CS::Destroy() {
  Show_Wreck();
  // The server keeps its wreck's part, switched off: a removed part sends no state, and
  // isDestroyed is what a client that joins later builds the wreck from. Elsewhere it goes.
  if (isServer()) SetEnabled(false);
  else engine::Destroy(this);
}

void Versus_Damage_Control_CS::CmdStart_Destroying() {
  CallCommand(kCmdCmdStart_Destroying, "CmdStart_Destroying", &Versus_Damage_Control_CS::UserCode_CmdStart_Destroying);
}

void Versus_Damage_Control_CS::UserCode_CmdStart_Destroying() {
  if (!destroying_) Send_Destroying();
}

void Versus_Damage_Control_CS::RpcDisplay_Damage(float tempDurability) {
  CallRpc(kRpcRpcDisplay_Damage, "RpcDisplay_Damage", &Versus_Damage_Control_CS::UserCode_RpcDisplay_Damage,
          tempDurability);
}

void Versus_Damage_Control_CS::UserCode_RpcDisplay_Damage(float tempDurability) {
  if (displayScript) displayScript->Get_Damage(tempDurability, initialDurability);
}

void Versus_Damage_Control_CS::RpcStart_Destroying() {
  CallRpc(kRpcRpcStart_Destroying, "RpcStart_Destroying", &Versus_Damage_Control_CS::UserCode_RpcStart_Destroying);
}

void Versus_Damage_Control_CS::UserCode_RpcStart_Destroying() {
  // On the host this is the same object the server just marked; elsewhere a repeat changes nothing.
  if (destroyPending()) return;
  destroying_ = true;
  gameObject().BroadcastMessage("Destroy");
}

bool Versus_Damage_Control_CS::OnSerialize(net::NetWriter& writer, bool initialState) {
  return WriteSyncVars(writer, initialState, syncVarDirtyBits(), initialDurability, isDestroyed);
}

void Versus_Damage_Control_CS::OnDeserialize(net::NetReader& reader, bool initialState) {
  ReadSyncVars(reader, initialState, initialDurability, isDestroyed);
}

}  // namespace versus
