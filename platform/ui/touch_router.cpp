#include "platform/ui/touch_router.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

bool HasEnded(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

VirtualButton* TouchRouter::ControlAt(Vector2 pixel) {
  // What is drawn on top takes the finger: a pause-screen button over the pad keeps it.
  Component* hit = UISystem::HitTest(pixel);
  return hit ? hit->GetComponentInParent<VirtualButton>() : nullptr;
}

float TouchRouter::ThresholdPixels(const VirtualButton& control) {
  const Canvas* canvas = control.GetComponentInParent<Canvas>();
  return control.dragThreshold * (canvas ? canvas->scaleFactor() : 1.f);
}

void TouchRouter::Track(Input& input, Finger& f, const Touch& t) {
  if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Began || t.position != f.reported) f.actual = t.position;
  VirtualButton* control = f.control.get();
  if (!control) return;
  if (control->mode == VirtualButtonMode::Slide && t.phase == TouchPhase::Moved) {
    if (VirtualButton* under = ControlAt(f.actual); under && under->mode == VirtualButtonMode::Slide) f.control = under;
  }
  if (control->mode != VirtualButtonMode::TapOrDrag) return;
  if (!f.dragging && (f.actual - f.start).magnitude() >= ThresholdPixels(*control)) {
    // The drag button goes down while the touch still shows its start, so whoever reads the
    // drag from this frame on gets all of it, the threshold included.
    f.dragging = true;
  } else if (f.dragging && f.pinned) {
    f.pinned = false;
    input.ReportTouch(f.id, f.actual, f.actual - f.start, HasEnded(t) ? t.phase : TouchPhase::Moved);
  }
  if (f.pinned) {
    const TouchPhase phase = t.phase == TouchPhase::Began || HasEnded(t) ? t.phase : TouchPhase::Stationary;
    input.ReportTouch(f.id, f.start, Vector2::zero(), phase);
  }
  f.reported = f.pinned ? f.start : f.actual;
}

void TouchRouter::Route(Input& input) {
  std::vector<std::string> taps;
  std::vector<int> live;
  const std::vector<Touch> touches = input.touches();
  for (const Touch& t : touches) {
    auto f = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& g) { return g.id == t.fingerId; });
    if (f == fingers_.end()) {
      // Only a finger that lands on a control is routed; one already down stays whatever it was.
      if (t.phase != TouchPhase::Began) continue;
      VirtualButton* control = ControlAt(t.position);
      if (!control) continue;
      fingers_.push_back({.id = t.fingerId, .control = control, .start = t.position, .actual = t.position,
                          .reported = t.position});
      f = fingers_.end() - 1;
    }
    Track(input, *f, t);
    if (!HasEnded(t)) {
      live.push_back(t.fingerId);
    } else if (const VirtualButton* c = f->control.get();
               c && c->mode == VirtualButtonMode::TapOrDrag && !f->dragging && t.phase == TouchPhase::Ended) {
      taps.push_back(c->buttonName);
    }
  }
  // A finger that lifted lets go in the frame its touch ends.
  std::erase_if(fingers_, [&](const Finger& f) { return std::find(live.begin(), live.end(), f.id) == live.end(); });

  std::set<std::string> held;
  for (const Finger& f : fingers_) {
    const VirtualButton* c = f.control.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const std::string& name = c->mode == VirtualButtonMode::TapOrDrag ? (f.dragging ? c->dragButtonName : "") : c->buttonName;
    if (!name.empty()) held.insert(name);
  }
  Press(input, held);
  for (const std::string& name : taps) {
    if (name.empty()) continue;
    // Down this frame, up the next, as a scripted tap.
    input.SetButtonNow(name, true);
    input.SetButton(name, false);
  }
}

void TouchRouter::Press(Input& input, const std::set<std::string>& held) {
  for (const std::string& name : held_)
    if (!held.contains(name)) input.SetButtonNow(name, false);
  for (const std::string& name : held)
    if (!held_.contains(name)) input.SetButtonNow(name, true);
  held_ = held;
}

void TouchRouter::Forget(Input& input) {
  Press(input, {});
  fingers_.clear();
}

}  // namespace engine
