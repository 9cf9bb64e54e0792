/*
 * Orders open panels in one process-wide list, which PopupPanel joins on enable and leaves on
 * disable. Top discards dead or inactive entries from the end as it searches, while TopModal only
 * skips them.
 */
#include "platform/ui/popup_stack.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/tween.h"

namespace engine {

void PopupStack::Push(GameObject& panel) {
  // Removing first keeps each panel in the list once and moves a reopened one to the top.
  Remove(panel);
  panels_.push_back(&panel);
}

void PopupStack::Remove(const GameObject& panel) {
  std::erase_if(panels_, [&](const Ref<GameObject>& p) { return !p || p.get() == &panel; });
}

GameObject* PopupStack::Top() {
  while (!panels_.empty()) {
    GameObject* top = panels_.back().get();
    if (top && top->activeInHierarchy()) return top;
    panels_.pop_back();
  }
  return nullptr;
}

GameObject* PopupStack::TopModal() {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    GameObject* panel = it->get();
    if (!panel || !panel->activeInHierarchy()) continue;
    if (const auto* p = panel->GetComponent<PopupPanel>(); p && p->modal) return panel;
  }
  return nullptr;
}

bool PopupStack::AcceptPressed(const GameObject& panel) {
  // If the top panel closes on this key, the one beneath becomes Top while the key still reads as
  // down; the frame check refuses it until a later frame.
  if (!CurrentInput().GetKeyDown("Return") || acceptedFrame_ == Time::frameCount() || Top() != &panel) return false;
  acceptedFrame_ = Time::frameCount();
  return true;
}

bool PopupStack::CloseTop() {
  GameObject* top = Top();
  if (!top) return false;
  // Its PopupPanel takes it off the stack as it goes inactive.
  top->SetActive(false);
  // Covers a panel pushed without a PopupPanel, which would not remove itself.
  std::erase_if(panels_, [&](const Ref<GameObject>& p) { return p.get() == top; });
  return true;
}

void PopupPanel::OnEnable() {
  Popups().Push(gameObject());
  if (fadeSeconds <= 0) return;
  auto* tween = GetComponent<Tween>();
  if (!tween) tween = gameObject().AddComponent<Tween>();
  tween->FadeTo(0, 0);
  tween->FadeTo(1, fadeSeconds);
}

PopupStack& Popups() {
  static PopupStack stack;
  return stack;
}

}  // namespace engine
