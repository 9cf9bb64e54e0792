// RatingPopup: shows the rating request's popup when it is due and no other
// popup is open, and passes on the answer (Rate, Later, Never; Enter rates). It sits on an
// active holder so the answer buttons reach it; the panel is its child.
#pragma once

#include "platform/core/type_builder.h"
#include "platform/core/component.h"

namespace Veltro {

class RatingPopup : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;

  static void Reflect(engine::TypeBuilder<RatingPopup>& t) {
    t.field("panel", &RatingPopup::panel)
        .message("Rate", &RatingPopup::Rate)
        .message("Later", &RatingPopup::Later)
        .message("Never", &RatingPopup::Never);
  }

  void Update() override;
  void Rate();
  void Later();
  void Never();

 private:
  void Close();
  bool shown_ = false;
};

}  // namespace Veltro
