// DailyGiftLabel: the daily-reward button says when its gift is due. While none is, it
// counts down under its caption, so a press that does nothing does not look like a dead
// button. On the golf screen's GIFT button.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace Veltro {

class DailyGiftLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  std::string caption = "GIFT";
  int waitingFontSize = 20;  // two lines in the button's height

  static void Reflect(engine::TypeBuilder<DailyGiftLabel>& t) {
    t.field("label", &DailyGiftLabel::label)
        .field("caption", &DailyGiftLabel::caption)
        .field("waitingFontSize", &DailyGiftLabel::waitingFontSize);
  }

  void Awake() override;
  void Update() override;

  // "H:MM:SS" of a wait in seconds.
  static std::string Countdown(std::int64_t seconds);

 private:
  int readyFontSize_ = 0;
};

}  // namespace Veltro
