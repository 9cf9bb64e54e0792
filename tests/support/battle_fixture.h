// Scenario fixture for the tank and battle tests: an engine with physics, input
// and rendering, the battle's types and content, and helpers for ground,
// controller, tanks and buttons.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace vehicle {
class Damage_Control_CS;
class Turret_Control_CS;
class Wheel_Control_CS;
}  // namespace vehicle

namespace engine {
class Rigidbody;
}

namespace battletest {

class BattleScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override;
  void TearDown() override;

  engine::Engine& engine() { return *engine_; }
  // A large static floor whose top is at y = 0.
  void FlatGround();
  // Designer fields are set before its set-up, as a scene file would.
  battle::Game_Controller_CS* Controller(const std::function<void(battle::Game_Controller_CS&)>& configure = {});
  // A tank template placed with its identity set; its first frame registers it.
  engine::GameObject* Tank(const std::string& templateName, const engine::Vector3& at, float yaw, bool isPlayer,
                           int relationship);

  void Hold(const std::string& button) const;
  void Release(const std::string& button) const;
  void Tap(const std::string& button);  // down one frame, up the next
  void Frames(int n);
  void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }

  static engine::Rigidbody* Hull(engine::GameObject* tank);
  static vehicle::Wheel_Control_CS* Drive(engine::GameObject* tank);
  static vehicle::Turret_Control_CS* Turret(engine::GameObject* tank);
  static vehicle::Damage_Control_CS* Damage(engine::GameObject* tank);
  // Forward speed of the hull along its own forward axis.
  static float ForwardSpeed(engine::GameObject* tank);

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace battletest
