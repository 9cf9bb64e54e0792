// WindArrow: shows the current wind as an arrow whose body grows with its
// strength and whose head points the way it blows.
#pragma once

#include "platform/core/type_builder.h"
#include "platform/ui/animator.h"

namespace golf {

class WindArrow : public engine::Component {
 public:
  engine::Ref<engine::Transform> body, head;

  static void Reflect(engine::TypeBuilder<WindArrow>& t) {
    t.field("body", &WindArrow::body).field("head", &WindArrow::head);
  }

  void Awake() override { anim = GetComponent<engine::Animator>(); }
  void Update() override;

 private:
  engine::Ref<engine::Animator> anim;
};

}  // namespace golf
