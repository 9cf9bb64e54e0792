/*
 * Draws the screen-space interface as one batch of coloured shapes and glyph quads. Draw picks the
 * root canvases, sorts them, and walks each object tree through DrawObject, which paints an
 * object's image, slider and text before its children, so later items lie over earlier ones. The
 * hovered control and the modal popup are looked up once per Draw and kept in members that hold
 * only during that walk. DrawPanel is a separate path that lays out a titled text box with its own
 * batch. The drawing helpers add to the batch, so they must run between its Begin and End.
 */
#include "platform/backends/gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/gl/shapes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input_system.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine::gl {
namespace {

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Buttons answer the mouse: lighter under the pointer, greyed when not interactable. Only the
// button a click would press lights up, not one under a panel or a modal popup.
Color ButtonTint(const GameObject& object, const Selectable* hovered, Color c) {
  const auto* button = object.GetComponent<Button>();
  if (!button) return c;
  // Scaling by 0.6 and adding 0.2 squeezes each channel towards grey: 1 becomes 0.8 and 0 becomes
  // 0.2, while the alpha drops to 60 percent.
  if (!button->IsInteractable()) return {c.r * 0.6f + 0.2f, c.g * 0.6f + 0.2f, c.b * 0.6f + 0.2f, c.a * 0.6f};
  if (button == hovered) {
    // Holding the button darkens to 80 percent; plain hovering brightens by 12 percent, and the
    // clamp below keeps bright channels at 1.
    const float k = CurrentInput().GetMouseButton(0) ? 0.8f : 1.12f;
    return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a};
  }
  return c;
}

void DrawSlider(Batch& b, const Slider& s, const Rect& r) {
  const float t = std::clamp(s.normalizedValue(), 0.f, 1.f);
  // The bar takes 30 percent of the height but at least 4 units: a height of 40 gives 12, a height
  // of 10 gives 4.
  const float barHeight = std::max(4.f, r.height * 0.3f);
  const Rect track{r.x, r.center().y - barHeight * 0.5f, r.width, barHeight};
  DrawShape(b, Shape::Rect, track, {0.1f, 0.12f, 0.16f, 0.85f});
  DrawShape(b, Shape::Rect, {track.x, track.y, track.width * t, track.height}, {0.98f, 0.67f, 0.18f, 1});
  const float knob = Slider::KnobSize(r);
  // The knob is centred on the end of the filled part, so at 0 or 1 half of it reaches past the
  // track.
  DrawShape(b, Shape::Disc, {track.x + track.width * t - knob * 0.5f, r.center().y - knob * 0.5f, knob, knob},
            s.IsInteractable() ? Color{1, 1, 1, 1} : Color{0.7f, 0.7f, 0.7f, 1});
}

// An image without a picture takes the shape its object's name suggests ("Reticle"), keeping its colour.
std::string_view PictureOf(const Image& image) {
  return image.sprite.empty() ? std::string_view(image.gameObject().name()) : std::string_view(image.sprite);
}

// Where an image's shape lies on the screen: centre and half-extent axes.
struct ShapeFrame {
  Vector3 centre, right, up;
};

// Arrow heads of the interface point right, or left while an animator above them plays a
// "…Left" state, and bob along that way with the state's time.
ShapeFrame ArrowHeadFrame(const GameObject& object, const Rect& r) {
  float facing = 1, bob = 0;
  // The search starts at the parent, so an animator on the arrow object itself is not consulted.
  if (const auto* anim = object.transform().parent() ? object.transform().parent()->gameObject().GetComponentInParent<Animator>() : nullptr) {
    const std::string& state = anim->currentState();
    if (state.size() >= 4 && state.compare(state.size() - 4, 4, "Left") == 0) facing = -1;
    // One full swing per unit of state time, reaching 15 percent of the width to either side.
    bob = std::sin(anim->stateTime() * 6.2831853f) * r.width * 0.15f;
  }
  const Vector2 centre = r.center();
  // A negative facing flips the right axis, and since the arrow head's tip lies along that axis,
  // it then points left.
  return {{centre.x + bob * facing, centre.y, 0}, {facing * r.width * 0.5f, 0, 0}, {0, r.height * 0.5f, 0}};
}

// Other shapes follow their rectangle's turn and mirroring (position markers point at what they mark).
ShapeFrame TurnedFrame(const RectTransform& rt) {
  const Rect local = rt.rect();
  const Transform& t = rt.transform();
  const Vector3 centre = t.TransformPoint({local.center().x, local.center().y, 0});
  const Vector3 right = t.TransformVector({local.width * 0.5f, 0, 0}), up = t.TransformVector({0, local.height * 0.5f, 0});
  // Depth is dropped from the centre and both axes, which keeps the shape in the z = 0 plane,
  // inside the projection's -1 to 1 range.
  return {{centre.x, centre.y, 0}, {right.x, right.y, 0}, {up.x, up.y, 0}};
}

// The frame grown by d screen units along each of its axes, as an outline lies around its shape.
ShapeFrame Grown(const ShapeFrame& f, Vector2 d) {
  const float w = f.right.magnitude(), h = f.up.magnitude();
  // The axes are half-extents, so d is added on each side: a half-width of 50 with d.x of 2 is
  // scaled by 52/50. An axis of zero length has no direction to grow along and is kept, which also
  // avoids dividing by zero.
  return {f.centre, w > 0 ? f.right * ((w + d.x) / w) : f.right, h > 0 ? f.up * ((h + d.y) / h) : f.up};
}

void DrawFramed(Batch& b, Shape shape, const ShapeFrame& f, Color c) { DrawShape(b, shape, f.centre, f.right, f.up, c); }

TextBox BoxFor(const Rect& r, TextAnchor a) {
  // The anchor counts along rows of three from the top left. Value 5 gives column 2 and row 1,
  // hence 1 across (right) and 0.5 up (middle); row 0 gives 1, the top.
  const int i = static_cast<int>(a);
  return {r.x, r.y, r.width, r.height, float(i % 3) * 0.5f, 1 - float(i / 3) * 0.5f, true};
}

}  // namespace

void UiPass::DrawText(std::string_view text, float pixelSize, const TextBox& box, Color color) {
  for (const GlyphQuad& q : font_.Layout(text, pixelSize, box).quads) {
    // The lower edge y0 is paired with v1 and the upper edge y1 with v0, because y grows upwards
    // here; pairing them the other way would turn the glyphs upside down.
    batch_.Quad({Batch::Vertex({q.x0, q.y0, 0}, {q.u0, q.v1}, color, Fill::Glyph),
                 Batch::Vertex({q.x1, q.y0, 0}, {q.u1, q.v1}, color, Fill::Glyph),
                 Batch::Vertex({q.x1, q.y1, 0}, {q.u1, q.v0}, color, Fill::Glyph),
                 Batch::Vertex({q.x0, q.y1, 0}, {q.u0, q.v0}, color, Fill::Glyph)});
  }
}

void UiPass::DrawLabel(const Text& text, float scale) {
  if (text.text.empty()) return;
  const Rect r = text.rectTransform() ? text.rectTransform()->ScreenRect() : Rect{};
  const float size = float(text.fontSize) * scale;
  TextBox box = BoxFor(r, text.alignment);
  if (text.keepEnd) {
    box.wrap = false;
    box.keepEnd = true;
  }
  // With useGraphicAlpha the effect fades along with the text; otherwise it keeps its own alpha.
  const auto effectColor = [&](const UIEffect& e) {
    return e.useGraphicAlpha ? Faded(e.effectColor, text.color.a) : e.effectColor;
  };
  // Shadow and outline go into the batch before the text itself so that the text ends up on top of
  // them. Their distances are scaled like the font size, keeping proportions the same at every
  // canvas scale.
  if (const auto* shadow = text.gameObject().GetComponent<Shadow>(); shadow && shadow->isActiveAndEnabled()) {
    TextBox moved = box;
    moved.x += shadow->effectDistance.x * scale;
    moved.y += shadow->effectDistance.y * scale;
    DrawText(text.text, size, moved, effectColor(*shadow));
  }
  if (const auto* outline = text.gameObject().GetComponent<Outline>(); outline && outline->isActiveAndEnabled()) {
    const Vector2 d = outline->effectDistance * scale;
    // Four copies shifted to the diagonal corners make up the outline, so each costs a full text
    // layout and its quads.
    for (Vector2 o : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}}) {
      TextBox moved = box;
      moved.x += o.x;
      moved.y += o.y;
      DrawText(text.text, size, moved, effectColor(*outline));
    }
  }
  DrawText(text.text, size, box, text.color);
}

void UiPass::DrawObject(GameObject& object, float scale) {
  // Returning here skips the children as well, so an inactive object hides its whole subtree.
  if (!object.activeSelf()) return;
  // A modal popup dims what it covers, so the screen behind reads as out of reach.
  if (&object == modal_) DrawShape(batch_, Shape::Rect, screen_, {0, 0, 0, 0.45f});
  if (const auto* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled() && image->rectTransform()) {
    const Rect r = image->rectTransform()->ScreenRect();
    // The tint colour looks at the sprite name alone, whereas the shape falls back to the object's
    // name when there is no sprite.
    const Color c = ButtonTint(object, hovered_, image->color * PictureColor(image->sprite));
    const Shape shape = ShapeFor(PictureOf(*image));
    // The shadow and outline take the image's own frame, flipped and turned with it.
    const ShapeFrame frame = shape == Shape::ArrowHead ? ArrowHeadFrame(object, r) : TurnedFrame(*image->rectTransform());
    if (const auto* shadow = object.GetComponent<Shadow>(); shadow && shadow->isActiveAndEnabled()) {
      ShapeFrame moved = frame;
      moved.centre += Vector3{shadow->effectDistance.x * scale, shadow->effectDistance.y * scale, 0};
      DrawFramed(batch_, ShapeFor(image->sprite), moved, Faded(shadow->effectColor, c.a));
    }
    if (const auto* outline = object.GetComponent<Outline>(); outline && outline->isActiveAndEnabled()) {
      // The distance may be negative, and its absolute value makes the outline grow outwards in
      // either case.
      const Vector2 d{std::abs(outline->effectDistance.x) * scale, std::abs(outline->effectDistance.y) * scale};
      DrawFramed(batch_, ShapeFor(image->sprite), Grown(frame, d), Faded(outline->effectColor, c.a));
    }
    // A filled image is cut from its screen rectangle: a horizontal fill of 0.25 from origin 0 on
    // a width of 200 covers the left 50.
    if (image->type == ImageType::Filled)
      DrawFilled(batch_, shape, r, c, int(image->fillMethod), image->fillOrigin, image->fillAmount,
                 image->fillClockwise);
    else
      DrawFramed(batch_, shape, frame, c);
  }
  if (const auto* slider = object.GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
    if (const auto* rt = object.GetComponent<RectTransform>()) DrawSlider(batch_, *slider, rt->ScreenRect());
  }
  if (const auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled()) DrawLabel(*text, scale);
  for (const auto& child : object.children()) DrawObject(*child, scale);
}

void UiPass::Draw(int viewportWidth, int viewportHeight, int screenWidth, int screenHeight) {
  std::vector<Canvas*> canvases;
  // Nested canvases are left out because the recursion from their root reaches them; listing them
  // too would draw them twice.
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isScreenSpace() && c->isRootCanvas()) canvases.push_back(c);
  if (canvases.empty()) return;
  // The stable sort leaves canvases of equal sortingOrder in the order they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  hovered_ = UISystem::SelectableAt(CurrentInput().mousePosition());
  modal_ = UISystem::ModalPopup();
  screen_ = {0, 0, float(screenWidth), float(screenHeight)};
  glViewport(0, 0, viewportWidth, viewportHeight);
  // The projection spans screen units, not viewport pixels, with y = 0 at the bottom. A viewport
  // twice the screen size therefore shows the same layout at two pixels per unit.
  batch_.Begin(Matrix4x4::Ortho(0, float(screenWidth), 0, float(screenHeight), -1, 1), atlas_, false);
  for (Canvas* c : canvases) {
    // Refresh comes before the scale factor is read and the canvas's rectangles are used.
    c->Refresh();
    DrawObject(c->gameObject(), c->scaleFactor());
  }
  batch_.End();
  // These point at objects owned elsewhere, so they are cleared rather than kept until the next
  // Draw.
  hovered_ = nullptr;
  modal_ = nullptr;
}

void UiPass::DrawPanel(int w, int h, std::string_view title, std::span<const std::string> lines) {
  // Text size follows the window height within limits: 720 gives 18, while 1080 would give 27 and
  // is held at 26. The panel is as tall as its lines plus 3.6 line heights for the title and
  // margins.
  const float size = std::clamp(float(h) / 40.f, 13.f, 26.f), lineHeight = font_.LineHeight(size);
  const float panelW = std::min(float(w) - 40, size * 34), panelH = lineHeight * (float(lines.size()) + 3.6f);
  const Rect panel{(float(w) - panelW) * 0.5f, (float(h) - panelH) * 0.5f, panelW, panelH};
  glViewport(0, 0, w, h);
  batch_.Begin(Matrix4x4::Ortho(0, float(w), 0, float(h), -1, 1), atlas_, false);
  DrawShape(batch_, Shape::Rect, {0, 0, float(w), float(h)}, {0, 0, 0, 0.35f});
  DrawShape(batch_, Shape::Rect, panel, {0.06f, 0.08f, 0.12f, 0.92f});
  const float pad = size;
  DrawText(title, size * 1.3f, {panel.x, panel.yMax() - lineHeight * 1.6f - pad * 0.3f, panel.width, lineHeight * 1.6f, 0.5f, 0.5f, false},
           {1, 0.8f, 0.3f, 1});
  // A tab splits a line into two columns; the second starts past the widest first part.
  float column = 0;
  // Measuring in a box a million units wide without wrapping gives each first part its natural
  // width. With no tabs the column stays 0 and is not used.
  for (const std::string& line : lines)
    if (const auto tab = line.find('\t'); tab != std::string::npos)
      column = std::max(column, font_.Layout(std::string_view(line).substr(0, tab), size, {0, 0, 1e6f, lineHeight, 0, 0.5f, false}).width);
  // This is the top edge of the first row; the loop steps down before drawing, since a text box is
  // placed by its bottom edge.
  float y = panel.yMax() - lineHeight * 2.2f - pad * 0.3f;
  for (const std::string& line : lines) {
    y -= lineHeight;
    const auto tab = line.find('\t');
    // Without a tab, find returns npos and substr takes the whole line as the first column.
    const std::string_view first = std::string_view(line).substr(0, tab);
    DrawText(first, size, {panel.x + pad, y, panel.width - 2 * pad, lineHeight, 0, 0.5f, false}, {1, 0.86f, 0.5f, 1});
    if (tab != std::string::npos) {
      // The second column starts one text size past the widest first part and runs to the panel's
      // right padding.
      const float x = panel.x + pad + column + size;
      DrawText(std::string_view(line).substr(tab + 1), size, {x, y, panel.xMax() - pad - x, lineHeight, 0, 0.5f, false},
               {0.92f, 0.94f, 1, 1});
    }
  }
  batch_.End();
}

}  // namespace engine::gl
