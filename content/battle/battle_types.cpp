/*
 * Gathers the registration calls of the battle, vehicle, service and engine modules into one, so
 * that different programs can start with the same set of types.
 */
#include "content/battle/battle_types.h"

#include "battle/ai_registration.h"
#include "battle/register.h"
#include "battle/screen_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/nav/nav_components.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_registration.h"
#include "services/veltro_battle_services.h"
#include "vehicle/camera_registration.h"
#include "vehicle/register.h"

namespace content {

// The tank benchmark calls this before it creates its engine and instantiates tanks, so the types
// are known before any template needs them.
void RegisterBattleTypes() {
  battle::RegisterComponents();
  battle::RegisterAIComponents();
  vehicle::RegisterComponents();
  battle::RegisterScreenComponents();
  vehicle::RegisterCameraComponents();
  Veltro::RegisterBattleServices();
  engine::RegisterNavComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
}

}  // namespace content
