// The sample orchard: a gardener plants seeds from a template once a second;
// each seed grows in a routine and tells the gardener by message when ripe.
// It exercises templates, routines, messages and references in a small scene.
#pragma once

#include "platform/core/type_builder.h"

namespace sample {

class Gardener;

class Seed : public engine::Component {
 public:
  float growSeconds = 2.5f;
  engine::Ref<Gardener> gardener;

  static void Reflect(engine::TypeBuilder<Seed>& t) {
    t.field("growSeconds", &Seed::growSeconds).field("gardener", &Seed::gardener);
  }
  void Start() override;

 private:
  engine::Routine Grow();
};

class Gardener : public engine::Component {
 public:
  engine::TemplateRef seedTemplate;
  float plantInterval = 1;
  int maxSeeds = 6;
  int planted = 0;
  int harvested = 0;

  static void Reflect(engine::TypeBuilder<Gardener>& t) {
    t.field("seedTemplate", &Gardener::seedTemplate)
        .field("plantInterval", &Gardener::plantInterval)
        .field("maxSeeds", &Gardener::maxSeeds)
        .field("planted", &Gardener::planted)
        .field("harvested", &Gardener::harvested)
        .message("Ripe", &Gardener::Ripe);
  }
  void Start() override;
  void Update() override;

 private:
  void Ripe(engine::Component* seed);
  engine::Routine Plant();
  int lastReport_ = 0;
};

void RegisterComponents();

}  // namespace sample
