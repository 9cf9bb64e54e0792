/*
 * Registers the fields of the four construction components under text names and retires the track
 * component at run time. The three wheel components have no code here beyond that registration.
 * The track component looks at its mesh once in Awake, logs a warning if it is missing or unsaved,
 * and removes itself either way.
 */
#include "vehicle/construction_record.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/mesh_filter.h"

namespace vehicle {

// The string is the name a field is known by outside the class, so changing it cuts off whatever
// looks the field up by the old one. A new field has to be added here as well as in the class.
void Create_RoadWheels_CS::Reflect(engine::TypeBuilder<Create_RoadWheels_CS>& t) {
  using C = Create_RoadWheels_CS;
  t.field("susDistance", &C::susDistance).field("num", &C::num).field("spacing", &C::spacing)
      .field("susLength", &C::susLength).field("susAngle", &C::susAngle).field("susMass", &C::susMass)
      .field("susSpring", &C::susSpring).field("susDamper", &C::susDamper).field("susTarget", &C::susTarget)
      .field("susForwardLimit", &C::susForwardLimit).field("susBackwardLimit", &C::susBackwardLimit)
      .field("susMesh_L", &C::susMesh_L).field("susMesh_R", &C::susMesh_R).field("susMaterial", &C::susMaterial)
      .field("reinforceRadius", &C::reinforceRadius).field("wheelDistance", &C::wheelDistance)
      .field("wheelMass", &C::wheelMass).field("wheelRadius", &C::wheelRadius)
      .field("physicMaterial", &C::physicMaterial).field("wheelMesh", &C::wheelMesh)
      .field("wheelMaterial", &C::wheelMaterial);
}

// The arm fields are registered whether or not useArm is set, so switching the arm off does not
// lose its settings.
void Create_SprocketWheels_CS::Reflect(engine::TypeBuilder<Create_SprocketWheels_CS>& t) {
  using C = Create_SprocketWheels_CS;
  t.field("useArm", &C::useArm).field("armDistance", &C::armDistance).field("armLength", &C::armLength)
      .field("armAngle", &C::armAngle).field("armMesh_L", &C::armMesh_L).field("armMesh_R", &C::armMesh_R)
      .field("armMaterial", &C::armMaterial).field("wheelDistance", &C::wheelDistance)
      .field("wheelMass", &C::wheelMass).field("wheelRadius", &C::wheelRadius)
      .field("physicMaterial", &C::physicMaterial).field("wheelMesh", &C::wheelMesh)
      .field("wheelMaterial", &C::wheelMaterial).field("radiusOffset", &C::radiusOffset);
}

void Create_SupportWheels_CS::Reflect(engine::TypeBuilder<Create_SupportWheels_CS>& t) {
  using C = Create_SupportWheels_CS;
  t.field("wheelDistance", &C::wheelDistance).field("num", &C::num).field("spacing", &C::spacing)
      .field("wheelMesh", &C::wheelMesh).field("wheelMaterial", &C::wheelMaterial)
      .field("radiusOffset", &C::radiusOffset);
}

void Create_Tracks_CS::Reflect(engine::TypeBuilder<Create_Tracks_CS>& t) {
  using C = Create_Tracks_CS;
  t.field("isLeft", &C::isLeft).field("posX", &C::posX).field("width", &C::width).field("height", &C::height)
      .field("mat", &C::mat).field("scale", &C::scale).field("lineA", &C::lineA).field("lineB", &C::lineB)
      .field("lineC", &C::lineC).field("lineD", &C::lineD).field("lineE", &C::lineE).field("lineF", &C::lineF)
      .field("lineG", &C::lineG).field("lineH", &C::lineH).field("guideCount", &C::guideCount)
      .field("guideHeight", &C::guideHeight).field("guidePositions", &C::guidePositions)
      .field("guideLineTop", &C::guideLineTop).field("guideLineBottom", &C::guideLineBottom)
      .field("positionArray", &C::positionArray).field("radiusArray", &C::radiusArray)
      .field("startAngleArray", &C::startAngleArray).field("endAngleArray", &C::endAngleArray)
      .field("showTexture", &C::showTexture);
}

void Create_Tracks_CS::Awake() {
  // A missing filter and a filter without a mesh get the same warning. That test comes first
  // because the name can be read only through a mesh that exists. The name test is an exact match,
  // so "Track Instance" gives no warning.
  const auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh) engine::Log::Warning("The mesh of '" + gameObject().name() + "' is not created yet.");
  else if (filter->mesh->name == " Instance")
    engine::Log::Warning("The mesh of '" + gameObject().name() + "' is not saved yet.");
  // Reached on every path, so the component goes even when the mesh is fine; the MeshFilter and
  // its mesh are not touched.
  engine::Destroy(this);
}

}  // namespace vehicle
