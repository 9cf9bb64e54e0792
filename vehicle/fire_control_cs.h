// Fire_Control_CS: decides when the tank fires and runs the reload; for the
// player, fires while "Fire_Press" is held and shows the reload indicator.
#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "vehicle/tank_contract.h"
#include "vehicle/tank_layers.h"

namespace engine {
class Image;
class Rigidbody;
}  // namespace engine

namespace vehicle {

class Barrel_Control_CS;
class Fire_Spawn_CS;
class Turret_Control_CS;

class Fire_Control_CS : public engine::Component {
 public:
  float reloadTime = 4;
  float recoilForce = 5000;
  std::string loadingImageName = "Loading";
  std::string timerImageName = "Timer";
  bool isReady = true;
  engine::Ref<engine::Rigidbody> bodyRigidbody;
  engine::Ref<engine::Image> loadingImage;
  engine::Ref<engine::Image> timerImage;
  engine::Ref<Tank_Identity> idScript;
  engine::Ref<Barrel_Control_CS> barrelScript;
  engine::Ref<Fire_Spawn_CS> fireScript;
  float checkCount = 0;
  bool isAI = false;
  engine::Ref<Tank_Brain> aiScript;
  engine::Ref<Turret_Control_CS> turretScript;
  engine::Ref<engine::Transform> firePoint;
  int layerMask = kCastMaskWithoutWheels;

  static void Reflect(engine::TypeBuilder<Fire_Control_CS>& t);

  void Awake() override;
  void Update() override;
  void Get_ID_Script(Tank_Identity* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();
  void Fire();

 protected:
  // The AI's decision: line of fire checked once a second, fire when loaded and aligned.
  void AI_Input();
  // How this tank fires once it has decided to.
  virtual void AI_Fire() { Fire(); }
  // Barrel recoil, muzzle flash and the kick on the hull.
  void Fire_Effects();
  engine::Routine Reload();

 private:
  engine::Ref<engine::Image> FindImage(const std::string& name, const char* what);
  bool Line_Of_Fire_Clear(const Tank_Brain& brain, Turret_Control_CS& turret) const;
  engine::Routine Display_Image();
};

}  // namespace vehicle
