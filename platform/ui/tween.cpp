/*
 * Slides a RectTransform and fades graphics on two independent tracks, which Update advances by
 * unscaled time. MoveTo and FadeTo start a track from the present state; Step clears its active
 * flag on the last step, and Update takes that as the cue to call End. Starting a track again
 * replaces the running one, whose callback is dropped uncalled.
 */
#include "platform/ui/tween.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace engine {

float Eased(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      // Overshoots a little and settles back: a panel that pops into place.
      constexpr float k = 1.70158f;
      // At t = 0.5, u is -0.5 and the result about 1.088, past the target; at t = 1, u is 0 and
      // the result 1.
      const float u = t - 1;
      return 1 + (k + 1) * u * u * u + k * u * u;
    }
  }
  return t;
}

float Tween::Track::Step(float dt, Ease e) {
  elapsed += dt;
  // Returning exactly 1 lands on the target however far dt overshot, and zero seconds never
  // reaches the division.
  if (seconds <= 0 || elapsed >= seconds) {
    active = false;
    return 1;
  }
  return Eased(e, elapsed / seconds);
}

void Tween::End(Track& track) {
  track.active = false;
  // Emptied before the call, so the callback can start a new tween on this same track and keep its
  // own callback.
  if (auto done = std::exchange(track.done, {})) done();
}

void Tween::MoveTo(Vector2 to, float seconds, std::function<void()> done) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  moveFrom_ = rt->anchoredPosition();
  moveTo_ = to;
  move_ = Track{0, seconds, true, std::move(done)};
  if (seconds <= 0) {
    rt->SetAnchoredPosition(to);
    End(move_);
  }
}

void Tween::RememberGraphics() {
  std::vector<Graphic*> graphics;
  gameObject().GetComponentsInChildren<Graphic>(graphics, true);
  std::erase_if(resting_, [](const auto& g) { return !g.first; });
  for (Graphic* g : graphics) {
    // A known graphic keeps its first recorded alpha: resting at 0.8 and faded to 0.5 it shows
    // 0.4, which must not become its new full value.
    const bool known = std::any_of(resting_.begin(), resting_.end(), [&](const auto& r) { return r.first.get() == g; });
    // A graphic added since the last fade shows at full fade until now.
    if (!known) resting_.emplace_back(g, g->color.a);
  }
}

void Tween::ApplyAlpha(float a) {
  alpha_ = a;
  for (auto& [g, rest] : resting_)
    if (g) g->color.a = rest * a;
}

void Tween::FadeTo(float alpha, float seconds, std::function<void()> done) {
  RememberGraphics();
  fadeFrom_ = alpha_;
  fadeTo_ = alpha;
  fade_ = Track{0, seconds, true, std::move(done)};
  if (seconds <= 0) {
    ApplyAlpha(alpha);
    End(fade_);
  }
}

void Tween::Finish() {
  if (move_.running()) {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->SetAnchoredPosition(moveTo_);
    End(move_);
  }
  // Tested after the move's callback, so a fade started there is finished too.
  if (fade_.running()) {
    ApplyAlpha(fadeTo_);
    End(fade_);
  }
}

void Tween::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (move_.running()) {
    const float p = move_.Step(dt, ease);
    if (auto* rt = gameObject().GetComponent<RectTransform>())
      rt->SetAnchoredPosition(moveFrom_ + (moveTo_ - moveFrom_) * p);
    if (!move_.running()) End(move_);
  }
  if (fade_.running()) {
    // Overshooting eases would push alpha above its resting value: fades stay linear in between.
    const float p = fade_.Step(dt, ease == Ease::OutBack ? Ease::OutQuad : ease);
    ApplyAlpha(fadeFrom_ + (fadeTo_ - fadeFrom_) * p);
    if (!fade_.running()) End(fade_);
  }
}

}  // namespace engine
