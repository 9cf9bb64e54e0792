// SE_Control_CS: a tank's engine sound, on a child of the tank. Pitch and
// volume follow the load, from the two reference road wheels (given by the
// track scrollers) or from the simple controller's rates.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "vehicle/tank_contract.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace battle {

class Simple_Control_CS;

class SE_Control_CS : public engine::Component, public vehicle::Engine_Sound {
 public:
  static constexpr float kRateStepPerFrame = 0.02f;

  float minPitch = 1;
  float maxPitch = 2;
  float minVolume = 0.1f;
  float maxVolume = 0.3f;
  bool forSimpleTank = false;
  engine::Ref<engine::AudioSource> thisAudioSource;
  engine::Ref<engine::Rigidbody> leftReferenceRigidbody;
  engine::Ref<engine::Rigidbody> rightReferenceRigidbody;
  float leftRadius = 0;
  float rightRadius = 0;
  float currentRate = 0;
  float maxSpeed = 0;  // given by the drive
  engine::Ref<Simple_Control_CS> simpleControlScript;

  static void Reflect(engine::TypeBuilder<SE_Control_CS>& t);

  void Awake() override;
  void Update() override;

  void Set_Top_Speed(float topSpeed) override { maxSpeed = topSpeed; }
  void Get_Reference(bool isLeft, engine::Transform* wheel) override;
  void Pause(bool isPaused);
  void Destroy();

 private:
  float TargetRate() const;
};

}  // namespace battle
