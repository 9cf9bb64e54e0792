/*
 * Converts between anchored positions, local positions and screen pixels. Rectangles are not
 * cached: each is computed from its parent's, up to a canvas. The position methods and ScreenRect
 * refresh the root canvas first, because its transform and layout may lag behind the screen. That
 * refresh can come back through RelayoutCanvas, which works only from the sizes passed to it and
 * so does not refresh again.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {

// The rectangle an element lays out in: its parent's rect, in the parent's local units.
Rect ParentRect(const GameObject& o) {
  const GameObject* parent = o.parent();
  if (!parent) return {};
  // Checked before Canvas because a canvas object may carry both, and rect() already handles a
  // root screen-space canvas.
  if (const auto* rt = parent->GetComponent<RectTransform>()) return rt->rect();
  if (const auto* c = parent->GetComponent<Canvas>()) {
    const Vector2 s = c->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  return {};
}

// The point in the parent's units from which an anchored position is measured. In a centred 800 by
// 600 parent, both anchors at (1, 1) give (400, 300), the top-right corner. When the anchors
// differ, the pivot picks the point between them.
Vector2 AnchorReference(const RectTransform& rt, const Rect& parent) {
  const Vector2 a = rt.anchorMin + Vector2::Scale(rt.anchorMax - rt.anchorMin, rt.pivot);
  return parent.position() + Vector2::Scale(parent.size(), a);
}

// An element's own rectangle, relative to its pivot, inside a parent rectangle.
Rect RectIn(const RectTransform& rt, const Rect& parent) {
  // Equal anchors leave sizeDelta as the whole size. Anchors from 0 to 1 across an 800-wide parent
  // with a sizeDelta of -20 give a width of 780.
  const Vector2 size = Vector2::Scale(parent.size(), rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
  return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// Moves every element below o so it keeps its place against its anchors while o's rectangle
// changes from before to after.
void Relayout(GameObject& o, const Rect& before, const Rect& after) {
  for (const auto& child : o.children()) {
    auto* rt = child->GetComponent<RectTransform>();
    // A child without a RectTransform is passed over together with everything below it.
    if (!rt) continue;
    Transform& t = child->transform();
    const Vector3 p = t.localPosition();
    // If the parent widens from 800 to 1000, a right-anchored reference goes from 400 to 500, so a
    // child at x 350 moves to 450.
    const Vector2 moved = Vector2{p.x, p.y} - AnchorReference(*rt, before) + AnchorReference(*rt, after);
    if (moved != Vector2{p.x, p.y}) t.SetLocalPosition({moved.x, moved.y, p.z});
    Relayout(*child, RectIn(*rt, before), RectIn(*rt, after));
  }
}

void RefreshRootCanvas(const GameObject& o) {
  Canvas* root = nullptr;
  // The walk goes on to the top, so the outermost canvas wins; Refresh does nothing on a nested
  // one.
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  if (root) root->Refresh();
}

}  // namespace

// Does not refresh the canvas itself; callers here that need the current layout do so beforehand.
Rect RectTransform::rect() const {
  // A root canvas's own rectangle is the screen in canvas units.
  if (const auto* c = GetComponent<Canvas>(); c && c->isScreenSpace() && c->isRootCanvas()) {
    const Vector2 s = c->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  return RectIn(*this, ParentRect(gameObject()));
}

void RelayoutCanvas(GameObject& canvas, Vector2 before, Vector2 after) {
  Relayout(canvas, {-before.x * 0.5f, -before.y * 0.5f, before.x, before.y},
           {-after.x * 0.5f, -after.y * 0.5f, after.x, after.y});
}

Vector2 RectTransform::anchoredPosition() const {
  RefreshRootCanvas(gameObject());
  const Vector3 p = transform().localPosition();
  return Vector2{p.x, p.y} - AnchorReference(*this, ParentRect(gameObject()));
}

void RectTransform::SetAnchoredPosition(Vector2 a) {
  RefreshRootCanvas(gameObject());
  const Vector2 p = AnchorReference(*this, ParentRect(gameObject())) + a;
  transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

Rect RectTransform::ScreenRect() const {
  RefreshRootCanvas(gameObject());
  const Rect r = rect();
  const Transform& t = transform();
  // The bounds start inverted so that the first corner sets both. A rotated element gets the
  // upright box that encloses its four corners.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                         Vector2{r.xMax(), r.yMax()}}) {
    const Vector3 w = t.TransformPoint({corner.x, corner.y, 0});
    lo = Vector2::Min(lo, {w.x, w.y});
    hi = Vector2::Max(hi, {w.x, w.y});
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::SetScreenPosition(Vector2 pixel) {
  RefreshRootCanvas(gameObject());
  transform().SetPosition({pixel.x, pixel.y, transform().position().z});
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace engine
