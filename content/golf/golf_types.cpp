/*
 * Passes each group of component types to the engine by calling that group's own registration
 * function: the engine's groups first, then the player services, and the golf game's own last.
 */
#include "content/golf/golf_types.h"

#include "golf/golf_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/physics2d/physics2d_registration.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_registration.h"
#include "services/services_registration.h"

namespace content {

void RegisterGolfTypes() {
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
  engine::RegisterPhysics2DComponents();
  Veltro::RegisterServiceComponents();
  golf::RegisterComponents();
}

}  // namespace content
