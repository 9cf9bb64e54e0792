#include "content/content.h"

#include "battle/ai_registration.h"
#include "battle/register.h"
#include "battle/screen_registration.h"
#include "content/audio/battle_audio.h"
#include "content/battle/battle_content.h"
#include "content/golf/golf_assets.h"
#include "content/menu/menu_registration.h"
#include "content/sample/orchard.h"
#include "content/tank/tank_builder.h"
#include "golf/golf_registration.h"
#include "platform/core/engine.h"
#include "platform/audio/audio_registration.h"
#include "platform/nav/nav_components.h"
#include "platform/physics/register_physics.h"
#include "platform/physics2d/physics2d_registration.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_registration.h"
#include "services/services_registration.h"
#include "services/veltro_battle_services.h"
#include "vehicle/camera_registration.h"
#include "vehicle/register.h"

namespace content {

void RegisterComponents() {
  sample::RegisterComponents();
  battle::RegisterComponents();
  battle::RegisterAIComponents();
  vehicle::RegisterComponents();
  battle::RegisterScreenComponents();
  vehicle::RegisterCameraComponents();
  Veltro::RegisterBattleServices();
  RegisterBattleAudio();
  menu::RegisterComponents();
  engine::RegisterNavComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
  engine::RegisterPhysics2DComponents();
  Veltro::RegisterServiceComponents();
  golf::RegisterComponents();
}

void RegisterScenes(engine::Engine& engine, const std::string& root) {
  engine.RegisterScene("sample", root + "/scenes/sample.json");
  tank::RegisterBattleContent(engine, root);
  battle_scene::RegisterBattleScene(engine, root);
  engine.RegisterScene("menu", root + "/scenes/menu.json");
  RegisterGolfAssets();
  engine.RegisterScene("golf", root + "/scenes/golf.json");
}

}  // namespace content
