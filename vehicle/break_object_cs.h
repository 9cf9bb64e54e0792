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

  // The fields in their order, for this class and its networked twin, which has no lagTime.
  template <class C>
  static void Reflect_Fields(engine::TypeBuilder<C>& t) {
    t.field("brokenPrefab", &C::brokenPrefab);
    if constexpr (requires { &C::lagTime; }) t.field("lagTime", &C::lagTime);
    t.field("isLiving", &C::isLiving);
  }
  static void Reflect(engine::TypeBuilder<Break_Object_CS>& t) { Reflect_Fields(t); }
  void OnTriggerEnter(engine::Collider& other) override;

  // The object gives way, with a crash, to its broken pieces where it stood.
  static void Break_Apart(engine::GameObject& object, const engine::TemplateRef& brokenPrefab);

 private:
  engine::Routine Broken();
};

}  // namespace vehicle
