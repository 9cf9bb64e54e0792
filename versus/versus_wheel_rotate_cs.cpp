#include "versus/versus_wheel_rotate_cs.h"

#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_Wheel_Rotate_CS::Reflect(engine::TypeBuilder<Versus_Wheel_Rotate_CS>& t) {
  using C = Versus_Wheel_Rotate_CS;
  t.field("isLeft", &C::isLeft)
      .field("maxAngVelocity", &C::maxAngVelocity)
      .field("controlScript", &C::controlScript)
      .field("initialAngles", &C::initialAngles)
      .field("idScript", &C::idScript)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Destroy", &C::Destroy);
}

void Versus_Wheel_Rotate_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  idScript = identity;
  if (identity) Wheel_Rotate_CS::Get_ID_Script(identity);
}

void Versus_Wheel_Rotate_CS::FixedUpdate() {
  const Versus_ID_Control_CS* id = idScript.get();
  if (!controlScript || !thisRigidbody || !id) return;
  // On the host a client's tank keeps the host's own rates for it, which nothing sets: it is held still.
  const float rate = id->isLocalPlayer() || id->isServer() ? (isLeft ? controlScript->wheelLeftRate : controlScript->wheelRightRate)
                                                         : (isLeft ? id->wheelLeftRate : id->wheelRightRate);
  // A followed tank's wheels ride with its hull, carried rather than simulated: turn them by hand.
  if (thisRigidbody->isKinematic()) Spin(rate);
  else Drive(rate);
}

void Versus_Wheel_Rotate_CS::Spin(float rate) {
  const float degrees = rate * maxAngVelocity * engine::Mathf::Rad2Deg * engine::Time::fixedDeltaTime();
  transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()));
}

}  // namespace versus
