/*
 * Shows a reward and pays it in the same call. The caption form sets its text and passes on to the
 * plain Show, which activates the object, writes the amount and adds the coins; closing only hides
 * the object.
 */
#include "services/reward_screen.h"

#include "platform/ui/popup_stack.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "services/coin_manager.h"

namespace Veltro {

void RewardScreen::Show(int reward) {
  amount = reward;
  gameObject().SetActive(true);
  if (amountText) {
    // Appended rather than concatenated: GCC 12 at -O3 warns falsely on "+" + string.
    std::string label = "+";
    label += std::to_string(reward);
    amountText->text = std::move(label);
  }
  // Each call pays, so a second Show for the same reward adds the coins again.
  if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(reward);
  else engine::Log::Warning("There is no CoinManager; the reward of " + std::to_string(reward) + " coins is not kept.");
}

void RewardScreen::Show(int reward, const std::string& caption) {
  if (captionText && !caption.empty()) captionText->text = caption;
  Show(reward);
}

void RewardScreen::Close() { gameObject().SetActive(false); }

void RewardScreen::Update() {
  if (engine::Popups().AcceptPressed(gameObject())) Close();
}

}  // namespace Veltro
