// CameraController: a smooth-follow camera with a shake and a blur switch,
// following its player only while the golf game is being played.
#pragma once

#include "platform/core/type_builder.h"

namespace golf {

class CameraController : public engine::Component {
 public:
  engine::Ref<engine::Transform> playerTransform;
  engine::Vector3 velocity;
  engine::Vector3 originalDistance;
  float smoothTime = 0.1f;
  float shakeDuration = 0.1f;
  float shakeAmount = 0.2f;
  float decreaseFactor = 0.3f;
  engine::Vector3 originalPos;
  // The camera's blur effect; any component, switched with its enabled flag.
  engine::Ref<engine::Component> blurComp;
  float currentShakeDuration = 0;

  static void Reflect(engine::TypeBuilder<CameraController>& t);

  void Awake() override;
  void Update() override;

  void FixPosition();
  void EnableBlur();
  void DisableBlur();
  void ShakeCamera();

 private:
  engine::Routine Shake();
};

}  // namespace golf
