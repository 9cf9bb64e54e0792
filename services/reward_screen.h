// RewardScreen: the panel that shows a reward and pays it into the coin
// balance. The golf screen hands it the daily reward and asks it to close;
// Enter closes it as its collect button does.
#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace Veltro {

class RewardScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Text> captionText;  // what the reward is for
  int amount = 0;  // the reward last shown

  static void Reflect(engine::TypeBuilder<RewardScreen>& t) {
    t.field("amountText", &RewardScreen::amountText)
        .field("captionText", &RewardScreen::captionText)
        .field("amount", &RewardScreen::amount)
        .message("Close", &RewardScreen::Close);
  }

  // Shows the panel with the amount and adds the coins at once, so a reward
  // already granted is never lost to a panel left open.
  void Show(int reward);
  // The same, saying what the reward is for (the daily gift, an advertisement watched); "" keeps the caption.
  void Show(int reward, const std::string& caption);
  void Close();
  void Update() override;
};

}  // namespace Veltro
