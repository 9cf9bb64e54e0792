#include "battle/scene_open_cs.h"

#include <algorithm>

#include "battle/fade_control_cs.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace battle {

void Scene_Open_CS::Button_Push() {
  engine::Button* own = GetComponent<engine::Button>();
  if (own) own->SetEnabled(false);
  const auto& persistent = engine::Engine::Get().persistentRoots();
  for (engine::Button* other : engine::FindObjectsOfType<engine::Button>()) {
    if (other == own) continue;
    // Only this scene's buttons: those that outlive it (an advertisement's skip) must still work after the load.
    const engine::GameObject* root = &other->transform().root()->gameObject();
    if (std::any_of(persistent.begin(), persistent.end(), [&](const auto& p) { return p.get() == root; })) continue;
    // The button's picture is the graphic on its own object.
    if (auto* graphic = other->gameObject().GetComponent<engine::Graphic>()) graphic->SetEnabled(false);
    if (auto* label = other->gameObject().GetComponentInChildren<engine::Text>()) label->SetEnabled(false);
    other->SetEnabled(false);
  }
  // The battle may be paused; the fade and the wait run on game time.
  engine::Time::SetTimeScale(1);
  if (auto* fade = engine::FindObjectOfType<Fade_Control_CS>()) fade->StartRoutine(fade->Fade_Out(fadeTime));
  StartRoutine(Open_Scene());
}

engine::Routine Scene_Open_CS::Open_Scene() {
  co_await engine::WaitForSeconds{fadeTime};
  engine::Engine::Get().LoadScene(sceneName);
}

}  // namespace battle
