// The popup stack: panels open over a screen, newest on top, so the back key
// closes the top one first. A PopupPanel on a panel keeps it on the stack while
// the panel is active; the menu's exit dialog and the golf screen's back key use it.
// With fadeSeconds set, an opening panel fades in (Tween, real time). A modal panel, while it is
// the newest open one, takes every touch of the screen beneath it (UISystem::HitTest), so a dialog's
// question is answered before anything behind it can be pressed. Enter answers it with its default
// button (each dialog's own part asks AcceptPressed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace engine {

class PopupStack {
 public:
  void Push(GameObject& panel);
  void Remove(const GameObject& panel);
  // Deactivates the newest open panel; false when none is open.
  bool CloseTop();
  // The newest open panel, or null.
  GameObject* Top();
  // The newest open panel that is modal, or null: a plain panel opened over it (a share panel over
  // a question) leaves the question modal.
  GameObject* TopModal();
  bool empty() { return Top() == nullptr; }
  // Enter (Return, or the keypad's, which the window names the same) went down this frame and
  // `panel` is the newest open popup: the panel's default button should act. True once a frame,
  // so the panel that answer uncovers does not act on the same key.
  bool AcceptPressed(const GameObject& panel);

 private:
  std::int64_t acceptedFrame_ = -1;
  // Panels removed with their scene read as null and are dropped on the way.
  std::vector<Ref<GameObject>> panels_;
};

// The process's stack.
PopupStack& Popups();

class PopupPanel : public Component {
 public:
  float fadeSeconds = 0;  // 0 shows it at once
  bool modal = false;

  static void Reflect(TypeBuilder<PopupPanel>& t) {
    t.field("fadeSeconds", &PopupPanel::fadeSeconds).field("modal", &PopupPanel::modal);
  }
  void OnEnable() override;
  void OnDisable() override { Popups().Remove(gameObject()); }
};

}  // namespace engine
