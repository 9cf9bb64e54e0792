/*
 * Turns a stream of input events into the steady state that one frame reads. The feeding calls
 * only append to queue_; BeginFrame first ages last frame's state, then applies the queue in order
 * and keeps back what must wait, and at the end derives the pointer and "Fire1" from the mouse and
 * the primary finger. SetButtonNow and ReportTouch are the exceptions: they change the current
 * frame directly, so they belong after BeginFrame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kFire1 = "Fire1";
const ButtonState kIdle;
const Touch kNoTouch;

bool HasEnded(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// False when the control already changed this frame and the new state must wait.
bool Switch(ButtonState& state, bool down) {
  // A repeated state counts as handled, so a second "down" for a held control is dropped instead
  // of waiting in the queue.
  if (state.held == down) return true;
  if (state.changedThisFrame()) return false;
  state.held = down;
  return true;
}

void MoveTouch(Touch& t, Vector2 pos) {
  // Deltas add up over the frame: moves from x = 0 to 3 and then to 5 report 3 + 2 = 5.
  t.deltaPosition += pos - t.position;
  t.position = pos;
  // A touch that began this frame stays Began; movement shows from the next frame on.
  if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2::zero()) t.phase = TouchPhase::Moved;
}

}  // namespace

// A lookup never inserts, so asking for an unknown name leaves the map alone and reads as not
// held, without edges.
const ButtonState& Input::Find(const ButtonMap& map, std::string_view name) {
  const auto it = map.find(name);
  return it == map.end() ? kIdle : it->second;
}

const ButtonState& Input::Button(std::string_view name) const {
  return name == kFire1 ? fire1_ : Find(buttons_, name);
}

const ButtonState& Input::Mouse(int b) const {
  if (b == 0) return pointer_;
  const auto it = mouseButtons_.find(b);
  return it == mouseButtons_.end() ? kIdle : it->second;
}

const Touch& Input::GetTouch(int i) const {
  return i >= 0 && i < touchCount() ? touches_[static_cast<std::size_t>(i)] : kNoTouch;
}

void Input::SetButton(std::string_view name, bool down) {
  queue_.push_back({.kind = Kind::Button, .name = std::string(name), .down = down});
}
void Input::SetKey(std::string_view key, bool down) {
  queue_.push_back({.kind = Kind::Key, .name = std::string(key), .down = down});
}
void Input::TouchBegin(int fingerId, Vector2 pos) {
  queue_.push_back({.kind = Kind::TouchBegin, .id = fingerId, .position = pos});
}
void Input::TouchMove(int fingerId, Vector2 pos) {
  queue_.push_back({.kind = Kind::TouchMove, .id = fingerId, .position = pos});
}
void Input::TouchEnd(int fingerId) { queue_.push_back({.kind = Kind::TouchEnd, .id = fingerId}); }
void Input::SetMousePosition(Vector2 pos) { queue_.push_back({.kind = Kind::MousePosition, .position = pos}); }
void Input::SetMouseButton(int b, bool down) {
  queue_.push_back({.kind = Kind::MouseButton, .id = b, .down = down});
}
void Input::AddScroll(float d) { queue_.push_back({.kind = Kind::Scroll, .scroll = d}); }
void Input::AddText(std::string_view text) { queue_.push_back({.kind = Kind::Text, .name = std::string(text)}); }

void Input::SetButtonNow(std::string_view name, bool down) {
  // An older change of this button that is still queued must come first, so the new one lines up
  // behind it and the button's state is left untouched.
  const bool waiting = std::any_of(queue_.begin(), queue_.end(),
                                   [&](const Event& e) { return e.kind == Kind::Button && e.name == name; });
  if (waiting || !Switch(buttons_[std::string(name)], down)) SetButton(name, down);
  // BeginFrame has already derived fire1_ for this frame, so it has to be derived again here; its
  // edge still compares with the previous frame.
  fire1_.held = Find(buttons_, kFire1).held || pointer_.held;
}

void Input::ReportTouch(int fingerId, Vector2 position, Vector2 delta, TouchPhase phase) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  t->position = position;
  t->deltaPosition = delta;
  t->phase = phase;
  if (primaryFinger_ == fingerId) mousePosition_ = position;
}

void Input::BeginFrame() {
  // Edges compare held with heldLastFrame, so the old state must be saved before any queued event
  // is applied.
  for (ButtonMap* map : {&buttons_, &keys_}) {
    for (auto& [name, state] : *map) state.StartFrame();
  }
  for (auto& [b, state] : mouseButtons_) state.StartFrame();
  pointer_.StartFrame();
  fire1_.StartFrame();
  scrollDelta_ = 0;
  inputString_.clear();
  textWantedLastFrame_ = std::exchange(textWanted_, false);
  // Ended touches were visible for one frame; the rest hold still until an event moves them.
  std::erase_if(touches_, HasEnded);
  // Ended touches must be gone by now, or this loop would turn them back into stationary ones.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }

  std::vector<Event> waiting;
  // Take down, up, down queued for an idle button. The first down applies and the up waits;
  // without the blocked test the second down would match the held state, be dropped, and the
  // second press would be lost.
  for (Event& e : queue_) {
    const bool blocked = std::any_of(waiting.begin(), waiting.end(), [&](const Event& w) { return SameControl(w, e); });
    if (blocked || !Apply(e)) waiting.push_back(std::move(e));
  }
  queue_ = std::move(waiting);
  UpdatePointer();
}

// Held controls go idle without an up edge, because heldLastFrame is cleared too.
void Input::Reset() { *this = Input(); }

bool Input::SameControl(const Event& a, const Event& b) {
  const auto isTouch = [](Kind k) { return k == Kind::TouchBegin || k == Kind::TouchMove || k == Kind::TouchEnd; };
  // Begin, move and end of one finger count as the same control, so a waiting end also holds back
  // the moves and the new begin behind it.
  if (isTouch(a.kind) && isTouch(b.kind)) return a.id == b.id;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Button:
    case Kind::Key: return a.name == b.name;
    case Kind::MouseButton: return a.id == b.id;
    default: return false;
  }
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::Button: return Switch(buttons_[e.name], e.down);
    case Kind::Key: return Switch(keys_[e.name], e.down);
    case Kind::MouseButton: return Switch(mouseButtons_[e.id], e.down);
    case Kind::MousePosition: mousePosition_ = e.position; return true;
    case Kind::Scroll: scrollDelta_ += e.scroll; return true;
    case Kind::Text: inputString_ += e.name; return true;
    default: return ApplyTouch(e);
  }
}

Touch* Input::FindTouch(int fingerId) {
  const auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool Input::ApplyTouch(const Event& e) {
  Touch* t = FindTouch(e.id);
  if (e.kind == Kind::TouchEnd) {
    if (!t || HasEnded(*t)) return true;
    // The end waits so that a quick tap shows Began for one frame and Ended in the next.
    if (t->phase == TouchPhase::Began) return false;
    t->phase = TouchPhase::Ended;
    // No other finger takes over: with fingers 0 and 1 down, ending 0 releases the pointer until a
    // new touch begins.
    if (primaryFinger_ == e.id) primaryFinger_.reset();
    return true;
  }
  if (t && HasEnded(*t)) return e.kind == Kind::TouchMove;  // a new touch of this finger waits a frame
  if (t) {
    // A second begin means the end got lost on the way; carry on with the same touch.
    MoveTouch(*t, e.position);
  } else if (e.kind == Kind::TouchBegin) {
    touches_.push_back({.fingerId = e.id, .position = e.position, .phase = TouchPhase::Began});
    if (!primaryFinger_) primaryFinger_ = e.id;
  } else {
    return true;  // a move of a finger that is not down
  }
  // Touches drive the pointer so pointer-only code works on a phone.
  if (primaryFinger_ == e.id) mousePosition_ = e.position;
  return true;
}

void Input::UpdatePointer() {
  const auto mouse = mouseButtons_.find(0);
  // The mouse and the finger share one pointer, which stays held until both have let go.
  pointer_.held = (mouse != mouseButtons_.end() && mouse->second.held) || primaryFinger_.has_value();
  fire1_.held = Find(buttons_, kFire1).held || pointer_.held;
}

}  // namespace engine
