/*
 * Fills the registries the game draws on in two stages. The first registers component types and
 * sound clips and needs no engine; the second gives an engine its templates and scene files.
 */
#include "content/content.h"

#include "content/audio/battle_audio.h"
#include "content/audio/effect_sounds.h"
#include "content/battle/battle_content.h"
#include "content/battle/battle_types.h"
#include "content/golf/golf_assets.h"
#include "content/golf/golf_types.h"
#include "content/menu/menu_registration.h"
#include "content/net_test/net_test_components.h"
#include "content/sample/orchard.h"
#include "content/tank/tank_builder.h"
#include "content/versus/versus_content.h"
#include "platform/core/engine.h"
#include "platform/net/network_manager.h"
#include "versus/register.h"

namespace content {

void RegisterComponents() {
  sample::RegisterComponents();
  RegisterBattleTypes();
  RegisterBattleAudio();
  RegisterEffectSounds();
  menu::RegisterComponents();
  RegisterGolfTypes();
  net::RegisterNetComponents();
  versus::RegisterComponents();
  net_test::RegisterComponents();
}

void RegisterScenes(engine::Engine& engine, const std::string& root) {
  // The path is joined as plain text, so root has no trailing slash: "content" gives
  // "content/scenes/sample.json".
  engine.RegisterScene("sample", root + "/scenes/sample.json");
  // Has to run before RegisterBattleScene, which derives an AI tank from the Tank_A registered
  // here.
  tank::RegisterBattleContent(engine, root);
  battle_scene::RegisterBattleScene(engine, root);
  versus_scene::RegisterVersusScene(engine, root);
  engine.RegisterScene("menu", root + "/scenes/menu.json");
  // Takes no engine: clips and materials go into libraries shared by the whole program.
  RegisterGolfAssets();
  engine.RegisterScene("golf", root + "/scenes/golf.json");
  engine.RegisterScene("net_test", root + "/scenes/net_test.json");
  engine.RegisterScene("net_bench", root + "/scenes/net_bench.json");
}

}  // namespace content
