/*
 * Publishes the orbit pivot, zoom camera and gun sight to the engine's type system, so that their
 * fields and messages can be reached by string name. The three classes add no state or behaviour
 * of their own: every member listed is inherited from the vehicle classes. The strings stand apart
 * from the C++ names, so renaming a member does not rename its key.
 */
#include "versus/versus_cameras.h"

#include "platform/render/camera.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "vehicle/tank_contract.h"

namespace versus {

void Versus_Camera_Rotate_CS::Reflect(engine::TypeBuilder<Versus_Camera_Rotate_CS>& t) {
  using C = Versus_Camera_Rotate_CS;
  // C names the derived class, yet &C::mainCamera has a base class's member pointer type, because
  // the member is declared there.
  t.field("mainCamera", &C::mainCamera)
      .field("thisTransform", &C::thisTransform)
      .field("angY", &C::angY)
      .field("targetAngY", &C::targetAngY)
      .field("rotationSensibility", &C::rotationSensibility)
      .field("rotationSpeed", &C::rotationSpeed)
      .field("drag", &C::drag)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Look_At_Target", &C::Look_At_Target);
}

void Versus_Camera_Zoom_CS::Reflect(engine::TypeBuilder<Versus_Camera_Zoom_CS>& t) {
  using C = Versus_Camera_Zoom_CS;
  t.field("mainCamera", &C::mainCamera)
      .field("useAutoZoom", &C::useAutoZoom)
      .field("thisTransform", &C::thisTransform)
      .field("parentTransform", &C::parentTransform)
      .field("rootTransform", &C::rootTransform)
      .field("thisAudioListener", &C::thisAudioListener)
      .field("posX", &C::posX)
      .field("targetPosX", &C::targetPosX)
      .field("layerMask", &C::layerMask)
      .field("storedPosX", &C::storedPosX)
      .field("isAutoZooming", &C::isAutoZooming)
      .field("hitCount", &C::hitCount)
      .field("drag", &C::drag)
      .field("zoomSpeed", &C::zoomSpeed)
      .field("rayExtensionDist", &C::rayExtensionDist)
      .field("marginDist", &C::marginDist)
      .message("Get_ID_Script", &C::Get_ID_Script);
}

void Versus_GunCamera_Control_CS::Reflect(engine::TypeBuilder<Versus_GunCamera_Control_CS>& t) {
  using C = Versus_GunCamera_Control_CS;
  // GunCam_On and GunCam_Off are messages, so a sender can switch the sight by name without
  // knowing this type.
  t.field("mainCamera", &C::mainCamera)
      .field("gunCamera", &C::gunCamera)
      .field("reticleName", &C::reticleName)
      .field("reticleImage", &C::reticleImage)
      .field("drag", &C::drag)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("GunCam_On", &C::GunCam_On)
      .message("GunCam_Off", &C::GunCam_Off);
}

}  // namespace versus
