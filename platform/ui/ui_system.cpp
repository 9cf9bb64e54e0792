#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/popup_stack.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace engine {
namespace {

// Children are drawn over their parent and later siblings over earlier ones, so they are hit first.
Component* HitInTree(const GameObject& o, Vector2 pixel) {
  if (!o.activeInHierarchy()) return nullptr;
  const auto& children = o.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Component* hit = HitInTree(**it, pixel)) return hit;
  const auto* rt = o.GetComponent<RectTransform>();
  if (!rt) return nullptr;
  Component* taker = nullptr;
  for (const auto& c : o.components()) {
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) taker = g;
    else if (auto* s = dynamic_cast<Selectable*>(c.get())) taker = taker ? taker : s;
    if (dynamic_cast<Graphic*>(taker)) break;
  }
  if (!taker) return nullptr;
  if (const auto* slider = o.GetComponent<Slider>()) return slider->TakesPress(pixel) ? taker : nullptr;
  return rt->ScreenRect().Contains(pixel) ? taker : nullptr;
}

// The active screen-space root canvases, top-most first; of equal order the one later in the tree is
// drawn last, so it is on top.
std::vector<Canvas*> CanvasesTopFirst() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isScreenSpace() && c->isRootCanvas()) canvases.push_back(c);
  std::reverse(canvases.begin(), canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return canvases;
}

}  // namespace

const GameObject* UISystem::ModalPopup() { return Popups().TopModal(); }

bool UISystem::CoveredByModal(const GameObject* o) {
  const GameObject* modal = ModalPopup();
  if (!modal) return false;
  if (!o) return true;
  if (o->transform().IsChildOf(&modal->transform())) return false;
  for (Canvas* c : CanvasesTopFirst()) {
    if (modal->transform().IsChildOf(&c->transform())) return true;
    if (o->transform().IsChildOf(&c->transform())) return false;
  }
  return true;
}

UISystem* CurrentUISystem() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<UISystem>() : nullptr;
}

Component* UISystem::HitTest(Vector2 pixel) {
  const GameObject* modal = ModalPopup();
  for (Canvas* c : CanvasesTopFirst()) {
    c->Refresh();
    if (modal && modal->transform().IsChildOf(&c->transform())) {
      // Canvases drawn above it still take their touches; from its own down, a touch beside the
      // popup lands on the popup, so neither a button nor the game beneath sees it.
      Component* hit = HitInTree(*modal, pixel);
      return hit ? hit : modal->GetComponent<RectTransform>();
    }
    if (Component* hit = HitInTree(c->gameObject(), pixel)) return hit;
  }
  return nullptr;
}

Selectable* UISystem::SelectableAt(Vector2 pixel) {
  Component* hit = HitTest(pixel);
  return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
}

void UISystem::OnSceneUnloaded() {
  pressed_ = nullptr;
  router_.Forget(CurrentInput());
}

void UISystem::UpdateInput() {
  router_.Route(CurrentInput());
  const Input& in = CurrentInput();
  const bool down = in.GetButtonDown("Fire1"), held = in.GetButton("Fire1"), up = in.GetButtonUp("Fire1");
  pointerOverUI_ = false;
  if (!down && !held && !up) {
    pressed_ = nullptr;
    return;
  }
  const Vector2 pixel = in.mousePosition();
  Component* hit = HitTest(pixel);
  pointerOverUI_ = hit != nullptr;
  Selectable* target = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
  if (target && !target->IsInteractable()) target = nullptr;

  if (down) {
    pressed_ = target;
    if (target) target->OnPointerDown(pixel);
  } else if (Selectable* s = pressed_.get(); s && s->IsInteractable()) {
    // Held, or let go this frame: a flick's last move and its release often share a frame, so a
    // drag follows the pointer to where it let go.
    s->OnDrag(pixel);
  }
  if (up) {
    // A click is a release over the element the press began on.
    Selectable* s = pressed_.get();
    pressed_ = nullptr;
    if (s && s == target) s->OnPointerClick(pixel);
  }
}

}  // namespace engine
