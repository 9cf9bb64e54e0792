/*
 * Binds each concrete render component class to its registered name. Renderer itself is left out
 * because it is abstract: its bounds() is pure virtual.
 */
#include "platform/render/render_registration.h"

#include "platform/core/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine {

void RegisterRenderComponents() {
  // The name is a string separate from the class, so renaming the C++ type leaves the registered
  // name as it was.
  RegisterComponent<Camera>("Camera");
  RegisterComponent<MeshFilter>("MeshFilter");
  RegisterComponent<MeshRenderer>("MeshRenderer");
  RegisterComponent<SpriteRenderer>("SpriteRenderer");
  RegisterComponent<TrailRenderer>("TrailRenderer");
  RegisterComponent<LineRenderer>("LineRenderer");
  RegisterComponent<ParticleSystem>("ParticleSystem");
  RegisterComponent<Light>("Light");
}

}  // namespace engine
