// Versus_Game_Controller_CS: runs the networked battle. On every machine it sets
// the scene up, keeps the two team lists and shows the opening; on the server it
// assigns AI targets, counts kills and ends the mission; its counts and end flag
// are synchronised and its remote calls show messages and the tank list everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/net/network_behaviour.h"
#include "versus/versus_tank_prop.h"

namespace engine {
class Text;
}

namespace battle {
class Audio_Manager_CS;
class KillCounter_CS;
class Message_Motion_CS;
}  // namespace battle

namespace versus {

class Versus_ID_Control_CS;
class Versus_Tank_List_CS;

class Versus_Game_Controller_CS : public net::NetworkBehaviour, public vehicle::Tank_Battle {
 public:
  static constexpr std::uint32_t kRpcRpcShow_Message = 0x5EC64758;
  static constexpr std::uint32_t kRpcRpcShow_Tank_List = 0x1E5DE204;

  float fixedTimestep = 0.03f;
  int maxResolution = 720;
  float callAIInterval = 3;
  int requiredKillCount = 3;
  float killHight = -10;
  engine::Ref<battle::KillCounter_CS> killCounterScript;
  engine::Ref<engine::Text> largeText;
  std::string clearString = "Host Team Wins";
  std::string failedString = "Client Team Wins";
  engine::Color friendColor{0, 0, 1, 1};
  engine::Color enemyColor{1, 0, 0, 1};
  engine::Ref<Versus_Tank_List_CS> tankListScript;
  engine::TemplateRef touchControlsPrefab;
  std::vector<std::shared_ptr<Versus_TankProp>> friendList;
  std::vector<std::shared_ptr<Versus_TankProp>> enemyList;
  int friendKilledCount = 0;
  int enemyKilledCount = 0;
  bool isFinished = false;
  float assignCount = 0;
  engine::Ref<battle::Message_Motion_CS> messageScript;
  engine::Ref<battle::Audio_Manager_CS> audioScript;

  static void Reflect(engine::TypeBuilder<Versus_Game_Controller_CS>& t);
  static void Register();

  void NetworkfriendKilledCount(int value);
  void NetworkenemyKilledCount(int value);
  void NetworkisFinished(bool value) { SetSyncVar(isFinished, value, 4u); }

  void Awake() override;
  void OnStartClient() override;
  void Update() override;

  float Kill_Height() const override { return killHight; }
  // The opposing team's hulls: the client team's for team 0, the host team's otherwise.
  std::vector<engine::Transform*> Lock_Targets(int team) const override;

  void Receive_ID(Versus_ID_Control_CS& idScript);
  // Takes a destroyed or departed tank's record out of its team's list.
  void Remove_Tank(const std::shared_ptr<Versus_TankProp>& prop, int relationship);
  void Call_Assign_Target();
  void Update_KillCount(bool isFriend, int count);
  void Mission_Finished(bool isWinner);

  void Hook_FriendKilledCount(int count);
  void Hook_EnemyKilledCount(int count);

  void RpcShow_Message(const std::string& message, float displayingTime, engine::Color color);
  void RpcShow_Tank_List();
  void UserCode_RpcShow_Message(std::string message, float displayingTime, engine::Color color);
  void UserCode_RpcShow_Tank_List();

  bool OnSerialize(net::NetWriter& writer, bool initialState) override;
  void OnDeserialize(net::NetReader& reader, bool initialState) override;

 private:
  engine::Routine Opening_Scene();
  void Assign_Target(const std::vector<std::shared_ptr<Versus_TankProp>>& teamA,
                     const std::vector<std::shared_ptr<Versus_TankProp>>& teamB);
};

}  // namespace versus
