/*
 * Registers the rigid body and the circle, box, polygon and edge collider components, each under a
 * name that matches its class.
 */
#include "platform/physics2d/physics2d_registration.h"

#include "platform/core/type_builder.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace engine {

void RegisterPhysics2DComponents() {
  RegisterComponent<Rigidbody2D>("Rigidbody2D");
  RegisterComponent<CircleCollider2D>("CircleCollider2D");
  RegisterComponent<BoxCollider2D>("BoxCollider2D");
  RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
  RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
