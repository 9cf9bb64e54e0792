// AI_Vehicle_Link_CS: carries an AI tank's orders to the parts that do not yet
// read its brain themselves: track rates for the wheel drive, orders for the
// simple drive, the fire control's line-of-fire check and shot, and the
// controller's periodic target assignment and the cease-fire on victory. Each step stands aside once the
// part it serves keeps its own reference to the brain.
#pragma once

#include "platform/core/event.h"
#include "platform/core/type_builder.h"

namespace vehicle {
class Fire_Control_CS;
class Fire_Spawn_CS;
class Wheel_Control_CS;
}  // namespace vehicle

namespace battle {

class AI_Control_CS;
class Game_Controller_CS;
class Simple_Control_CS;

class AI_Vehicle_Link_CS : public engine::Component {
 public:
  float checkCount = 0;
  int layerMask = -1541;  // every layer except 2, 9 and 10

  static void Reflect(engine::TypeBuilder<AI_Vehicle_Link_CS>& t);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Pause(bool isPaused) { SetEnabled(!isPaused); }

 private:
  // On victory every AI tank stops attacking and holds its place.
  void Mission_End();
  engine::EventToken missionEnd_;
  // The tank's parts, found once at the first frame.
  engine::Ref<AI_Control_CS> brain_;
  engine::Ref<vehicle::Wheel_Control_CS> wheels_;
  engine::Ref<Simple_Control_CS> simple_;
  engine::Ref<vehicle::Fire_Control_CS> gun_;
  engine::Ref<vehicle::Fire_Spawn_CS> muzzle_;
  void Drive(const AI_Control_CS& brain);
  void Fire(AI_Control_CS& brain);
  void Assign(Game_Controller_CS& controller);
};

// One pass of the controller's target assignment over its team lists, handing
// each AI tank of `seekers` the opponent the shared rule picks.
void Assign_Team_Targets(Game_Controller_CS& controller, bool friendsSeek);

}  // namespace battle
