#include "platform/backends/gl/shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace engine::gl {
namespace {

constexpr float kPi = 3.14159265f;

bool Has(const std::string& lower, std::string_view word) { return lower.find(word) != std::string::npos; }

BatchVertex V(Vector3 p, Color c, Vector2 uv = {}, Fill f = Fill::Solid) { return Batch::Vertex(p, uv, c, f); }

void Quad(Batch& b, Vector3 centre, Vector3 right, Vector3 up, Color c, Fill f = Fill::Solid) {
  b.Quad({V(centre - right - up, c, {0, 0}, f), V(centre + right - up, c, {1, 0}, f), V(centre + right + up, c, {1, 1}, f),
          V(centre - right + up, c, {0, 1}, f)});
}

// The band between inner (a share of the radius) and the rim, over a sweep from the angle start
// (radians from the right axis towards up; a negative sweep runs the other way).
void RingArc(Batch& b, Vector3 centre, Vector3 right, Vector3 up, float inner, float start, float sweep, Color c) {
  const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (2 * kPi / 48) - 1e-4f)));
  for (int i = 0; i < steps; ++i) {
    const float a0 = start + sweep * float(i) / float(steps), a1 = start + sweep * float(i + 1) / float(steps);
    const Vector3 d0 = right * std::cos(a0) + up * std::sin(a0), d1 = right * std::cos(a1) + up * std::sin(a1);
    b.Quad({V(centre + d0 * inner, c), V(centre + d0, c), V(centre + d1, c), V(centre + d1 * inner, c)});
  }
}

void Ring(Batch& b, Vector3 centre, Vector3 right, Vector3 up, float inner, Color c) {
  RingArc(b, centre, right, up, inner, 0, 2 * kPi, c);
}

constexpr float kRingInner = 0.86f;  // a ring's hole, as a share of its radius

// Where a ray from c along angle a leaves the rectangle.
Vector2 ToEdge(const Rect& r, Vector2 c, float a) {
  const float dx = std::cos(a), dy = std::sin(a);
  constexpr float kFar = std::numeric_limits<float>::max();
  const float tx = dx > 1e-6f ? (r.xMax() - c.x) / dx : dx < -1e-6f ? (r.xMin() - c.x) / dx : kFar;
  const float ty = dy > 1e-6f ? (r.yMax() - c.y) / dy : dy < -1e-6f ? (r.yMin() - c.y) / dy : kFar;
  const float t = std::max(0.f, std::min(tx, ty));
  return {c.x + dx * t, c.y + dy * t};
}

void Fan(Batch& b, const Rect& r, Vector2 centre, float start, float sweep, Color c) {
  const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (kPi / 48))));
  Vector2 previous = ToEdge(r, centre, start);
  for (int i = 1; i <= steps; ++i) {
    const Vector2 p = ToEdge(r, centre, start + sweep * float(i) / float(steps));
    b.Triangle(V({centre.x, centre.y, 0}, c), V({previous.x, previous.y, 0}, c), V({p.x, p.y, 0}, c));
    previous = p;
  }
}

// Two ranges of rolling hills over the lower part of the quad; whole sine periods across its
// width, so tiles laid side by side join without a step.
void Hills(Batch& b, Vector3 centre, Vector3 right, Vector3 up, Color c) {
  constexpr int kColumns = 64;
  const Color far = Color::Lerp(c, Color{0.92f, 0.95f, 1, c.a}, 0.35f);
  const auto ridge = [](float u, float base, float a1, int k1, float a2, int k2, float phase) {
    return base + a1 * std::sin(2 * kPi * float(k1) * u + phase) + a2 * std::sin(2 * kPi * float(k2) * u + 2 * phase);
  };
  for (int layer = 0; layer < 2; ++layer) {
    const Color col = layer == 0 ? far : c;
    for (int i = 0; i < kColumns; ++i) {
      const float u0 = float(i) / kColumns, u1 = float(i + 1) / kColumns;
      // Heights as a share of the quad, from its bottom edge.
      const float h0 = layer == 0 ? ridge(u0, 0.42f, 0.08f, 2, 0.03f, 5, 0.7f) : ridge(u0, 0.27f, 0.06f, 3, 0.025f, 7, 1.9f);
      const float h1 = layer == 0 ? ridge(u1, 0.42f, 0.08f, 2, 0.03f, 5, 0.7f) : ridge(u1, 0.27f, 0.06f, 3, 0.025f, 7, 1.9f);
      const Vector3 bl = centre + right * (u0 * 2 - 1) - up, br = centre + right * (u1 * 2 - 1) - up;
      b.Quad({V(bl, col), V(br, col), V(br + up * (h1 * 2), col), V(bl + up * (h0 * 2), col)});
    }
  }
}

// A rounded panel with a lighter top edge: buttons and boxes of the screens.
void Panel(Batch& b, Vector3 centre, Vector3 right, Vector3 up, Color c) {
  const float w = right.magnitude(), h = up.magnitude();
  if (w <= 0 || h <= 0) return;
  const Vector3 rx = right / w, uy = up / h;
  const float radius = std::min({w, h, 14.f}) * 0.45f;
  // Body, side strips and corner quarter-discs that only meet at their edges: a translucent
  // panel covers each pixel once, so its alpha is even.
  Quad(b, centre, rx * (w - radius), up, c);
  Quad(b, centre + rx * (w - radius * 0.5f), rx * (radius * 0.5f), uy * (h - radius), c);
  Quad(b, centre - rx * (w - radius * 0.5f), rx * (radius * 0.5f), uy * (h - radius), c);
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f}) {
      // The quarter of a disc's quad between its middle (uv 0.5) and this corner.
      const Vector3 mid = centre + rx * (sx * (w - radius)) + uy * (sy * (h - radius));
      const Vector3 across = rx * (sx * radius), along = uy * (sy * radius);
      const float u = 0.5f + 0.5f * sx, v = 0.5f + 0.5f * sy;
      b.Quad({V(mid, c, {0.5f, 0.5f}, Fill::Disc), V(mid + across, c, {u, 0.5f}, Fill::Disc),
              V(mid + across + along, c, {u, v}, Fill::Disc), V(mid + along, c, {0.5f, v}, Fill::Disc)});
    }
  const Color shine{std::min(1.f, c.r + 0.12f), std::min(1.f, c.g + 0.12f), std::min(1.f, c.b + 0.12f), c.a * 0.5f};
  Quad(b, centre + uy * (h - radius - h * 0.12f), rx * (w - radius), uy * (h * 0.12f), shine);
}

}  // namespace

Color PictureColor(std::string_view pictureName) {
  std::string lower(pictureName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  if (Has(lower, "hills")) {
    if (Has(lower, "dusk")) return {0.5f, 0.3f, 0.45f, 1};
    if (Has(lower, "snow")) return {0.8f, 0.85f, 0.95f, 1};
    return {0.45f, 0.7f, 0.4f, 1};
  }
  if (Has(lower, "button")) return {0.96f, 0.55f, 0.18f, 1};
  if (Has(lower, "panel")) return {0.08f, 0.12f, 0.2f, 1};  // opaque: nothing behind a panel shows through its text
  return Color::white();
}

Shape ShapeFor(std::string_view pictureName) {
  std::string lower(pictureName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  if (Has(lower, "reticle") || Has(lower, "sight")) return Shape::Reticle;
  if (Has(lower, "ring")) return Shape::Ring;
  if (Has(lower, "hills")) return Shape::Hills;
  if (Has(lower, "flag")) return Shape::Flag;
  if (Has(lower, "arrow") || Has(lower, "wind")) {
    if (Has(lower, "head")) return Shape::ArrowHead;
    if (Has(lower, "body")) return Shape::Rect;
    return Shape::Arrow;
  }
  if (Has(lower, "panel") || Has(lower, "button")) return Shape::Panel;
  if (Has(lower, "marker")) return Shape::Ring;
  if (Has(lower, "circle") || Has(lower, "ball") || Has(lower, "dot") || Has(lower, "knob")) return Shape::Disc;
  return Shape::Rect;
}

void DrawShape(Batch& batch, Shape shape, const Rect& r, Color c, float z) {
  const Vector2 centre = r.center();
  DrawShape(batch, shape, {centre.x, centre.y, z}, {r.width * 0.5f, 0, 0}, {0, r.height * 0.5f, 0}, c);
}

void DrawShape(Batch& b, Shape shape, Vector3 centre, Vector3 right, Vector3 up, Color c) {
  switch (shape) {
    case Shape::Rect: Quad(b, centre, right, up, c); break;
    case Shape::Disc: Quad(b, centre, right, up, c, Fill::Disc); break;
    case Shape::Ring: Ring(b, centre, right, up, kRingInner, c); break;
    case Shape::Reticle: {
      Ring(b, centre, right * 0.55f, up * 0.55f, 0.93f, c);
      const float t = 0.012f;  // line half-thickness as a share of the size
      Quad(b, centre + right * 0.7f, right * 0.3f, up * t, c);
      Quad(b, centre - right * 0.7f, right * 0.3f, up * t, c);
      Quad(b, centre - up * 0.55f, right * t, up * 0.45f, c);
      Quad(b, centre + up * 0.75f, right * t, up * 0.25f, c);
      for (int i = 1; i <= 4; ++i) {  // range marks below the centre
        const Vector3 at = centre - up * (0.12f * float(i));
        Quad(b, at, right * (0.06f - 0.008f * float(i)), up * t, c);
      }
      Quad(b, centre, right * 0.02f, up * 0.02f, c, Fill::Disc);
      break;
    }
    case Shape::Arrow: {
      Quad(b, centre - right * 0.3f, right * 0.7f, up * 0.22f, c);
      b.Triangle(V(centre + right * 0.4f + up, c), V(centre + right * 0.4f - up, c), V(centre + right, c));
      break;
    }
    case Shape::ArrowHead: b.Triangle(V(centre - right + up, c), V(centre - right - up, c), V(centre + right, c)); break;
    case Shape::Flag: {
      // Pole along the left edge, a pennant off its top.
      const Color pole{0.92f, 0.92f, 0.9f, c.a};
      Quad(b, centre - right * 0.9f, right * 0.07f, up, pole);
      const Color cloth{0.9f * c.r, 0.15f * c.g, 0.15f * c.b, c.a};
      b.Triangle(V(centre - right * 0.83f + up, cloth), V(centre - right * 0.83f + up * 0.45f, cloth),
                 V(centre + right * 1.4f + up * 0.72f, cloth));
      break;
    }
    case Shape::Hills: Hills(b, centre, right, up, c); break;
    case Shape::Panel: Panel(b, centre, right, up, c); break;
  }
}

void DrawFilled(Batch& b, Shape shape, const Rect& r, Color c, int method, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return;
  if (method == 0 || method == 1) {
    Rect part = r;
    if (method == 0) {
      part.width = r.width * amount;
      if (origin == 1) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * amount;
      if (origin == 1) part.y = r.yMax() - part.height;
    }
    DrawShape(b, Shape::Rect, part, c);
    return;
  }
  const float dir = clockwise ? -1.f : 1.f;
  const Vector2 mid = r.center();
  if (method == 4) {
    constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStart[origin & 3], sweep = dir * 2 * kPi * amount;
    // A dial drawn as a ring fills along the ring; a wedge would cover what the ring surrounds.
    if (shape == Shape::Ring)
      RingArc(b, {mid.x, mid.y, 0}, {r.width * 0.5f, 0, 0}, {0, r.height * 0.5f, 0}, kRingInner, start, sweep, c);
    else
      Fan(b, r, mid, start, sweep, c);
  } else if (method == 3) {
    const Vector2 centres[4] = {{mid.x, r.yMin()}, {r.xMin(), mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}};
    constexpr float kStart[4] = {kPi, kPi / 2, 0, -kPi / 2};
    Fan(b, r, centres[origin & 3], clockwise ? kStart[origin & 3] : kStart[origin & 3] + kPi, dir * kPi * amount, c);
  } else {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
    Fan(b, r, corners[origin & 3], clockwise ? kStart[origin & 3] : kStart[origin & 3] - kPi / 2,
        dir * kPi / 2 * amount, c);
  }
}

}  // namespace engine::gl
