// The input state one frame sees: virtual buttons, keys, pointer and touches.
// Fed by the SDL window, the on-screen overlay or an InputScript; read by game code.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/button_state.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"

namespace engine {

class Input {
 public:
  // Queries, valid for the current frame. "Fire1" also follows the primary pointer.
  bool GetButtonDown(std::string_view name) const { return Button(name).down(); }
  bool GetButton(std::string_view name) const { return Button(name).held; }
  bool GetButtonUp(std::string_view name) const { return Button(name).up(); }
  // 0 is the primary pointer: the left mouse button or the first touch.
  bool GetMouseButtonDown(int b) const { return Mouse(b).down(); }
  bool GetMouseButton(int b) const { return Mouse(b).held; }
  bool GetMouseButtonUp(int b) const { return Mouse(b).up(); }
  Vector2 mousePosition() const { return mousePosition_; }
  float mouseScrollDelta() const { return scrollDelta_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range gives a canceled touch with fingerId -1.
  const Touch& GetTouch(int i) const;
  const std::vector<Touch>& touches() const { return touches_; }
  // Key names as SDL spells them for us: "Escape", "Space", "A", "LeftArrow", ...
  bool GetKeyDown(std::string_view key) const { return Find(keys_, key).down(); }
  bool GetKey(std::string_view key) const { return Find(keys_, key).held; }
  bool GetKeyUp(std::string_view key) const { return Find(keys_, key).up(); }
  bool backKeyDown() const { return GetKeyDown("Escape"); }
  // The characters typed this frame (UTF-8), for text fields.
  const std::string& inputString() const { return inputString_; }
  // A text field taking typed text says so each frame; while it does, letter keys are for the
  // field (the window's help key "H" types an h).
  void WantText() { textWanted_ = true; }
  bool textWanted() const { return textWanted_ || textWantedLastFrame_; }

  // Feeding. Events are queued and take effect at the next BeginFrame, in order.
  void SetButton(std::string_view name, bool down);
  void SetKey(std::string_view key, bool down);
  void TouchBegin(int fingerId, Vector2 pos);
  void TouchMove(int fingerId, Vector2 pos);
  void TouchEnd(int fingerId);
  void SetMousePosition(Vector2 pos);
  void SetMouseButton(int b, bool down);
  void AddScroll(float d);
  void AddText(std::string_view text);

  // For the touch router, after BeginFrame: a virtual button changes in this frame unless it
  // already did, in which case the change waits for the next frame like a queued event.
  void SetButtonNow(std::string_view name, bool down);
  // For the touch router: where this frame reports a touch (it holds a tap still until it is a drag).
  void ReportTouch(int fingerId, Vector2 position, Vector2 delta, TouchPhase phase);

  // Applies the queued events and computes this frame's edges. An event that would change a
  // control a second time in one frame waits for the next frame, with every later event of
  // that control, so a quick press and release is still seen as down, then up.
  void BeginFrame();
  // Forgets all state and queued events (scene change, focus loss).
  void Reset();

 private:
  enum class Kind { Button, Key, MouseButton, MousePosition, Scroll, Text, TouchBegin, TouchMove, TouchEnd };
  struct Event {
    Kind kind;
    std::string name{};  // button or key
    int id = 0;        // mouse button or finger
    bool down = false;
    Vector2 position{};
    float scroll = 0;
  };
  using ButtonMap = std::map<std::string, ButtonState, std::less<>>;

  static const ButtonState& Find(const ButtonMap& map, std::string_view name);
  static bool SameControl(const Event& a, const Event& b);
  const ButtonState& Button(std::string_view name) const;
  const ButtonState& Mouse(int b) const;
  // False when the event has to wait for the next frame.
  bool Apply(const Event& e);
  bool ApplyTouch(const Event& e);
  Touch* FindTouch(int fingerId);
  void UpdatePointer();

  std::vector<Event> queue_;
  ButtonMap buttons_;
  ButtonMap keys_;
  std::map<int, ButtonState> mouseButtons_;  // as reported by the mouse alone
  ButtonState pointer_;                      // mouse button 0 or the primary touch
  ButtonState fire1_;                        // the "Fire1" button or the pointer
  Vector2 mousePosition_;
  float scrollDelta_ = 0;
  std::string inputString_;
  bool textWanted_ = false;
  bool textWantedLastFrame_ = false;
  std::vector<Touch> touches_;
  std::optional<int> primaryFinger_;
};

}  // namespace engine
