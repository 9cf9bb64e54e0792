// Turret_Control_CS: owns the tank's aim point and turns the turret toward it; for the
// player it takes touches, drags and lock buttons and shows the screen marker.
#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"
#include "vehicle/tank_contract.h"
#include "vehicle/tank_layers.h"

namespace engine {
class Image;
}

namespace vehicle {

class Camera_Rotate_CS;
class Fire_Spawn_CS;
class GunCamera_Control_CS;

class Turret_Control_CS : public engine::Component {
 public:
  float rotationSpeed = 15;
  float acceleration_Time = 0.2f;
  float bufferAngle = 5;
  float mobileAimingSensibility = 0.02f;
  std::string markerName = "Marker";
  engine::Ref<GunCamera_Control_CS> gunCameraScript;
  engine::Ref<Camera_Rotate_CS> cameraRotateScript;
  bool isTracking = false;
  engine::Vector3 targetPos;
  engine::Vector3 localTargetPos;
  engine::Vector3 adjustAng;
  bool aiFireFlag = false;
  engine::Ref<engine::Transform> rootTransform;
  engine::Vector3 currentAngles;
  engine::Ref<engine::Transform> targetTransform;
  engine::Vector3 targetOffset;
  float speedRate = 0;
  engine::Ref<engine::Image> markerImage;
  int layerMask = kCastMaskWithoutWheels;
  float targetAng = 0;
  float spherecastRadius = 2;
  engine::Ref<Tank_Identity> idScript;
  bool isAI = false;
  engine::Ref<Tank_Brain> aiScript;
  engine::Ref<Fire_Spawn_CS> fireScript;
  bool isButtonPressed = false;
  int fingerID = 0;
  engine::Vector3 previousTouchPos;
  float pressingCount = 0;
  bool isAiming = false;

  static void Reflect(engine::TypeBuilder<Turret_Control_CS>& t);

  void Awake() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void Get_ID_Script(Tank_Identity* identity);
  void AI_Lock_On(engine::Transform* target);
  void AI_Lock_Off();
  // A fresh random aim spot on the locked target, after each shot or a blocked line.
  void AI_Random_Offset();
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();

 protected:
  // One physics step of the traverse toward the aim point; true when the turret moved.
  bool Rotation_Control();

 private:
  void Find_Marker();
  void Target_Area_Input();
  void Aim_Input();
  void Lock_Input();
  void Auto_Lock(bool toLeft);
  void Cast_Lock_On(const engine::Vector3& screenPos);
  void Cast_Point(const engine::Vector3& screenPos, bool lockOn);
  void Lock(engine::Transform* target);
  void Marker();
  void Lead_Target();
  bool IsOwn(const engine::Transform* t) const;
  engine::Routine Send_Target_Pos();
};

}  // namespace vehicle
