/*
 * Polls the back key; testing the key before CloseTop matters, because CloseTop closes a panel as
 * it answers and must not run without a press.
 */
#include "golf/golf_back_key.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/popup_stack.h"
#include "services/sound_manager.h"

namespace golf {

void GolfBackKey::Update() {
  if (!engine::CurrentInput().backKeyDown() || engine::Popups().CloseTop()) return;
  BackToMenu();
}

void GolfBackKey::BackToMenu() {
  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance()) sounds->StopMusic();
  engine::Engine::Get().LoadScene("menu");
}

}  // namespace golf
