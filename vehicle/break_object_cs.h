// Break_Object_CS: scenery that breaks apart when a solid body enters its
// trigger: after lagTime it is replaced by its broken pieces.
#pragma once

#include "platform/core/template.h"
#include "platform/core/type_builder.h"

namespace vehicle {

class Break_Object_CS : public engine::Component {
 public:
  engine::TemplateRef brokenPrefab;
  float lagTime = 1;
  bool isLiving = true;

  static void Reflect(engine::TypeBuilder<Break_Object_CS>& t) {
    t.field("brokenPrefab", &Break_Object_CS::brokenPrefab)
        .field("lagTime", &Break_Object_CS::lagTime)
        .field("isLiving", &Break_Object_CS::isLiving);
  }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Broken();
};

}  // namespace vehicle
