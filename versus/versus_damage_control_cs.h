// Versus_Damage_Control_CS: the networked tank's durability, on its root. The
// server alone applies damage and decides destruction; every client shows the
// damage text and the wreck, through the remote calls below.
#pragma once

#include <cstdint>

#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"
#include "vehicle/damage_core.h"
#include "vehicle/tank_aim_height.h"

namespace versus {

class Versus_Damage_Control_CS : public net::NetworkBehaviour,
                                 public vehicle::Tank_Aim_Height,
                                 public vehicle::Damage_Core {
 public:
  static constexpr std::uint32_t kCmdCmdStart_Destroying = 0x5864DC10;
  static constexpr std::uint32_t kRpcRpcDisplay_Damage = 0xA06A8C0D;
  static constexpr std::uint32_t kRpcRpcStart_Destroying = 0x424C93E6;

  bool isDestroyed = false;

  static void Reflect(engine::TypeBuilder<Versus_Damage_Control_CS>& t);
  static void Register();
  float Aim_Upper_Offset() const override { return aiUpperOffset; }

  void NetworkinitialDurability(float value) { SetSyncVar(initialDurability, value, 1u); }
  void NetworkisDestroyed(bool value) { SetSyncVar(isDestroyed, value, 2u); }

  void Start() override;
  void Update() override;
  void Get_ID_Script(vehicle::Tank_Identity* identity) { Take_Identity(identity); }
  // True when this hit destroyed the tank; always false off the server.
  bool Get_Damage(float damageValue);
  void Get_Recovery(float recoveryValue);
  void Destroy();

  void CmdStart_Destroying();
  void RpcDisplay_Damage(float tempDurability);
  void RpcStart_Destroying();
  void UserCode_CmdStart_Destroying();
  void UserCode_RpcDisplay_Damage(float tempDurability);
  void UserCode_RpcStart_Destroying();

  bool OnSerialize(net::NetWriter& writer, bool initialState) override;
  void OnDeserialize(net::NetReader& reader, bool initialState) override;

 private:
  // The server sends the destruction once, whatever else happens in that frame.
  void Send_Destroying();
  bool destroying_ = false;
};

}  // namespace versus
