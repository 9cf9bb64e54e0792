// LinkNotice: a line that says where a page the player asked for is ("The Twitter page
// is at https://..."), for a few seconds of real time. The game opens no page, so
// without it RATE, TW and FB would look dead. On the golf Canvas, with its own text.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace Veltro {

class LinkNotice : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  float seconds = 4;

  static void Reflect(engine::TypeBuilder<LinkNotice>& t) {
    t.field("text", &LinkNotice::text).field("seconds", &LinkNotice::seconds);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Show(const std::string& what, const std::string& url);

 private:
  engine::EventToken token_;
  double until_ = 0;
};

}  // namespace Veltro
