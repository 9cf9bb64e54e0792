// Tween: slides a user-interface element and fades it, with every picture and text below it, over
// real time, so panels move while a game is paused too. The popup stack fades popups in and out
// with it; screens may slide their panels with it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class Ease { Linear = 0, OutQuad = 1, InOutQuad = 2, OutBack = 3 };

// The eased progress for t in 0 … 1 (clamped); 0 and 1 map to themselves.
float Eased(Ease ease, float t);

class Tween : public Component {
 public:
  Ease ease = Ease::OutQuad;

  static void Reflect(TypeBuilder<Tween>& t) { t.field("ease", &Tween::ease); }

  // Slides the element's anchored position from where it is to `to`.
  void MoveTo(Vector2 to, float seconds, std::function<void()> done = {});
  // Fades the panel to `alpha` times each graphic's own resting alpha; 0 seconds sets it at once.
  void FadeTo(float alpha, float seconds, std::function<void()> done = {});
  // The panel's present fade (1 when never faded).
  float alpha() const { return alpha_; }
  bool moving() const { return move_.running(); }
  bool fading() const { return fade_.running(); }
  // Ends both at their targets, calling what waits on them.
  void Finish();

  void Update() override;

 private:
  struct Track {
    float elapsed = 0, seconds = 0;
    bool active = false;
    std::function<void()> done;
    bool running() const { return active; }
    // Advances by dt and gives the eased progress; ends the track at 1.
    float Step(float dt, Ease ease);
  };
  void ApplyAlpha(float a);
  void RememberGraphics();
  static void End(Track& track);

  Track move_, fade_;
  Vector2 moveFrom_{}, moveTo_{};
  float fadeFrom_ = 1, fadeTo_ = 1, alpha_ = 1;
  std::vector<std::pair<Ref<Graphic>, float>> resting_;  // each graphic below and its alpha at full fade
};

}  // namespace engine
