// Versus_ID_Control_CS: a networked tank's identity on its root. Registers the
// tank with the controller on every machine, hands itself to every part
// ("Get_ID_Script"), carries the tank's twelve synchronised variables, takes
// the owner's fire and control-sync commands and sends the firing remote call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/network_behaviour.h"
#include "versus/command_checks.h"
#include "versus/versus_tank_prop.h"

namespace versus {

class Versus_Game_Controller_CS;
class Versus_Spawner_CS;
class Versus_PosMarker_Control_CS;
class Versus_Fire_Control_CS;
class Versus_Fire_Spawn_CS;

class Versus_ID_Control_CS : public net::NetworkBehaviour, public vehicle::Tank_Identity {
 public:
  static constexpr std::uint32_t kCmdCmdFire = 0x00098E75;
  static constexpr std::uint32_t kCmdCmdSync_Wheel_Rate = 0xDCCDB209;
  static constexpr std::uint32_t kCmdCmdSync_Turret_Rotation = 0x545F0E88;
  static constexpr std::uint32_t kCmdCmdSync_Cannon_Rotation = 0xF5DCE51B;
  static constexpr std::uint32_t kRpcRpcFire_Linkage = 0x9F31A9B1;

  int relationship = 0;
  int killCount = 1;
  engine::TemplateRef markerPrefab;
  std::string canvasName = "Canvas_Images";
  engine::Ref<Versus_Game_Controller_CS> controllerScript;
  std::shared_ptr<Versus_TankProp> storedTankProp;
  // Set on the server only, by the spawner that made the tank.
  engine::Ref<Versus_Spawner_CS> spawnerScript;
  engine::Ref<Versus_PosMarker_Control_CS> markerScript;
  engine::Ref<Versus_Fire_Control_CS> fireControlScript;
  engine::Ref<Versus_Fire_Spawn_CS> fireScript;
  int aiActionType = 2;
  float wheelLeftRate = 0;
  float wheelRightRate = 0;
  float turretAng = 0;
  float cannonAng = 0;
  float maxSpeed = 7;
  float attackForce = 100;
  float bulletVelocity = 250;
  float reloadTime = 4;
  float recoilForce = 5000;

  static void Reflect(engine::TypeBuilder<Versus_ID_Control_CS>& t);
  // The commands, the remote call and the class name, with the layer.
  static void Register();

  // Setters of the synchronised variables: a change marks the variable's bit.
  void Networkrelationship(int value) { SetSyncVar(relationship, value, 1u); }
  void NetworkkillCount(int value) { SetSyncVar(killCount, value, 2u); }
  void NetworkaiActionType(int value) { SetSyncVar(aiActionType, value, 4u); }
  void NetworkwheelLeftRate(float value) { SetSyncVar(wheelLeftRate, value, 8u); }
  void NetworkwheelRightRate(float value) { SetSyncVar(wheelRightRate, value, 16u); }
  void NetworkturretAng(float value) { SetSyncVar(turretAng, value, 32u); }
  void NetworkcannonAng(float value) { SetSyncVar(cannonAng, value, 64u); }
  void NetworkmaxSpeed(float value) { SetSyncVar(maxSpeed, value, 128u); }
  void NetworkattackForce(float value) { SetSyncVar(attackForce, value, 256u); }
  void NetworkbulletVelocity(float value) { SetSyncVar(bulletVelocity, value, 512u); }
  void NetworkreloadTime(float value) { SetSyncVar(reloadTime, value, 1024u); }
  void NetworkrecoilForce(float value) { SetSyncVar(recoilForce, value, 2048u); }

  // The tank contract its parts read: "player" is this machine's player object.
  bool Is_Player() const override { return isLocalPlayer(); }
  int Team() const override { return relationship; }
  const vehicle::Tank_Record* Record() const override { return storedTankProp.get(); }
  vehicle::Tank_Brain* Brain() const override;
  vehicle::Tank_Battle* Battle() const override;
  vehicle::Kill_Ledger* Ledger() const override;

  void Start() override;
  void Update() override;

  void OnDestroy() override;

  void Set_PosMarker();
  // "Destroy", on every machine.
  void Destroy();

  // Commands: run at once on the host, sent to the server from a client owner.
  void CmdFire(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 velocity);
  void CmdSync_Wheel_Rate(float leftRate, float rightRate);
  void CmdSync_Turret_Rotation(float tempAng);
  void CmdSync_Cannon_Rotation(float tempAng);
  // Remote call: the firing effects on every client.
  void RpcFire_Linkage();

  // The bodies the layer runs on the receiving side.
  void UserCode_CmdFire(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 velocity);
  void UserCode_CmdSync_Wheel_Rate(float leftRate, float rightRate);
  void UserCode_CmdSync_Turret_Rotation(float tempAng);
  void UserCode_CmdSync_Cannon_Rotation(float tempAng);
  void UserCode_RpcFire_Linkage();

  bool OnSerialize(net::NetWriter& writer, bool initialState) override;
  void OnDeserialize(net::NetReader& reader, bool initialState) override;

 private:
  // Commands from a client's machine are checked before the server acts on them.
  bool From_Client() const { return connectionToClient() > net::kLocalConnection; }
  Fire_Request_Gate fireGate_;
  engine::Routine Spawn_Bullet(engine::Ref<engine::GameObject> bulletObject, engine::Vector3 velocity);
};

}  // namespace versus
