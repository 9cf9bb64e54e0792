#include "vehicle/tank_layers.h"
#include "vehicle/wheel_rotate_cs.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/drive_rates.h"
#include "vehicle/wheel_wobble.h"
#include "vehicle/wreck_rest_cs.h"

namespace vehicle {

void Wheel_Rotate_CS::Reflect(engine::TypeBuilder<Wheel_Rotate_CS>& t) {
  t.field("isLeft", &Wheel_Rotate_CS::isLeft)
      .field("maxAngVelocity", &Wheel_Rotate_CS::maxAngVelocity)
      .field("controlScript", &Wheel_Rotate_CS::controlScript)
      .field("initialAngles", &Wheel_Rotate_CS::initialAngles)
      .message("Get_ID_Script", &Wheel_Rotate_CS::Get_ID_Script)
      .message("Pause", &Wheel_Rotate_CS::Pause)
      .message("Destroy", &Wheel_Rotate_CS::Destroy);
}

void Wheel_Rotate_CS::Awake() {
  gameObject().SetLayer(kRoadWheelLayer);
  thisRigidbody = GetComponent<engine::Rigidbody>();
  isLeft = transform().localPosition().y > 0;
  initialAngles = transform().localEulerAngles();
}

void Wheel_Rotate_CS::Get_ID_Script(Tank_Identity* identity) {
  const Tank_Record* record = identity->Record();
  if (!record || !record->bodyTransform) return;
  controlScript = record->bodyTransform->gameObject().GetComponent<Wheel_Control_CS>();
  auto* sphere = GetComponent<engine::SphereCollider>();
  if (controlScript && sphere) maxAngVelocity = WheelMaxAngularVelocity(controlScript->maxSpeed, sphere->radius);
}

void Wheel_Rotate_CS::FixedUpdate() {
  // Drive looks for the body itself.
  if (const Wheel_Control_CS* control = controlScript.get()) Drive(isLeft ? control->wheelLeftRate : control->wheelRightRate);
}

void Wheel_Rotate_CS::Drive(float rate) {
  // Each handle looked up once: every wheel comes here every physics step.
  engine::Rigidbody* body = thisRigidbody.get();
  const Wheel_Control_CS* control = controlScript.get();
  if (!body || !control) return;
  const float sign = rate >= 0 ? 1.0f : -1.0f;
  body->AddRelativeTorque({0, sign * control->wheelTorque, 0}, engine::ForceMode::Force);
  body->SetMaxAngularVelocity(std::fabs(rate * maxAngVelocity));
}

void Wheel_Rotate_CS::Update() {
  // Only the axle turns; wobble the joint lets through is taken out. A wheel
  // without wobble is left alone, so the physics does not see it moved.
  if (!(tiltOf_ == initialAngles)) {
    tiltOf_ = initialAngles;
    tilt_ = engine::Quaternion::AngleAxis(initialAngles.x, engine::Vector3::right()) *
            engine::Quaternion::AngleAxis(initialAngles.z, engine::Vector3::forward());
    trueUp_ = AxleUp(tilt_);
    trueAt_.reset();
  }
  engine::Transform& wheel = transform();
  // Nothing has turned the wheel since it was found, or made, true (a frame without a physics step).
  if (trueAt_ == wheel.localVersion()) return;
  const engine::Quaternion& rotation = wheel.localRotation();
  switch (GuessWobble(AxleUp(rotation), trueUp_)) {
    case WobbleGuess::True: trueAt_ = wheel.localVersion(); return;
    case WobbleGuess::Wobbles: break;
    case WobbleGuess::Unsure:
      if (!Wobbles(rotation.eulerAngles(), initialAngles)) {
        trueAt_ = wheel.localVersion();
        return;
      }
      break;
  }
  wheel.SetLocalRotation(Straightened(rotation, tilt_));
  if (SpinsStayTrue(trueUp_)) trueAt_ = wheel.localVersion();
  else trueAt_.reset();
}

void Wheel_Rotate_CS::Destroy() {
  if (thisRigidbody) thisRigidbody->SetAngularDrag(std::numeric_limits<float>::infinity());
  // Locked wheels would keep the wreck awake for good: it is laid to rest once it stands still.
  engine::GameObject& root = transform().root()->gameObject();
  if (!root.GetComponent<Wreck_Rest_CS>()) root.AddComponent<Wreck_Rest_CS>();
  engine::Destroy(this);
}

}  // namespace vehicle
