/*
 * Turns the random choices of one build into a ground outline in a fixed vertex order. The Draw
 * functions fill a PieceDraws first, and the Build functions then place the surface, the hole and
 * the bottom corners from it. Index 0 is S, 1 is T, 2 to s the surface up to the left rim, s + 1
 * to s + 2H the hole, then the remaining surface, and the last three are the corners. The shape
 * must be usable(), because the divisions and hole indices here are not checked again.
 */
#include "golf/terrain.h"

namespace golf {

using engine::Vector3;

namespace {

void DrawHeights(const TerrainShape& shape, engine::Random& rng, PieceDraws& out) {
  out.heights.resize(static_cast<std::size_t>(shape.heightCount()));
  for (float& h : out.heights) h = rng.Range(shape.minSlope, shape.maxSlope);
}

// Surface vertices of both builds: evenly spaced by step, heights scattered around S.
void PlaceSurface(const TerrainShape& shape, Vector3 S, Vector3 T, int s, const PieceDraws& draws,
                  std::vector<Vector3>& v) {
  // With L = 10, H = 5 and s = 6, vertex 6 lies in column 5, vertices 7 to 16 are skipped and
  // vertex 17 lies in column 6, so the spacing ignores the hole's vertices. Skipped entries and
  // corners must be written by the caller.
  const int H = shape.complicatedOfHole;
  const float step = shape.step();
  v.resize(static_cast<std::size_t>(shape.vertexCount()));
  v[0] = S;
  v[1] = T;
  std::size_t drawn = 0;
  for (int b = 2; b < shape.endPoint(); ++b) {
    if (b > s && b <= s + 2 * H) continue;
    const int column = b <= s ? b - 1 : b - 1 - 2 * H;
    // Counts surface vertices only, so heights are used without gaps; a missing height counts as
    // 0.
    const float r = drawn < draws.heights.size() ? draws.heights[drawn] : 0.f;
    ++drawn;
    v[b] = S + Vector3(step * float(column), r, 0);
  }
}

// Top right, bottom right, bottom left: this closes the outline clockwise, and FanTriangles relies
// on the bottom-left corner being last.
void PlaceCorners(const TerrainShape& shape, Vector3 S, std::vector<Vector3>& v) {
  const int e = shape.endPoint();
  v[e] = S + Vector3(shape.width, 0, 0);
  v[e + 1] = S + Vector3(shape.width, -float(shape.len), 0);
  v[e + 2] = S + Vector3(0, -float(shape.len), 0);
}

Vector3 BowlPoint(Vector3 bottom, float ratio, float offset) { return bottom + Vector3(offset, ratio * offset * offset, 0); }

}  // namespace

void DrawRegular(const TerrainShape& shape, float minWindForce, float maxWindForce, engine::Random& rng,
                 PieceDraws& out) {
  // Both integers are drawn even when there is no wind, so only the force draw varies in number.
  // Changing the order changes what a given random sequence builds.
  const int a = rng.Range(0, 2);
  const int c = rng.Range(0, 2);
  if (c != 0) {
    out.wind = 0;
  } else {
    const float f = rng.Range(minWindForce, maxWindForce);
    out.wind = a != 0 ? -f : f;
  }
  out.startHolePoint = rng.Range(shape.levelComplicated / 2 + 1, shape.levelComplicated);
  DrawHeights(shape, rng, out);
}

void DrawPlaceholder(const TerrainShape& shape, engine::Random& rng, PieceDraws& out) {
  out.wind = 0;
  out.startHolePoint = rng.Range(shape.levelComplicated / 2, shape.levelComplicated - 1);
  DrawHeights(shape, rng, out);
}

void BuildOutline(const TerrainShape& shape, Vector3 S, Vector3 T, const PieceDraws& draws,
                  const Continuation* continuation, std::vector<Vector3>& v) {
  const int s = draws.startHolePoint;
  const int H = shape.complicatedOfHole;
  const int m = s + H;
  const int e = s + 2 * H;
  PlaceSurface(shape, S, T, s, draws, v);

  // Copies heights only; x stays on this piece's own grid. With endPoint 20 and endHolePoint 16,
  // last is 5 and vertices 2 to 5 take the heights of 17 to 20. This must precede the reading of
  // the rim below, since vertex s may be among them.
  if (continuation && continuation->vertices) {
    const auto& other = *continuation->vertices;
    const int last = continuation->endPoint - continuation->endHolePoint + 1;
    for (int b = 2; b <= s && b <= last; ++b) {
      const int from = b - 1 + continuation->endHolePoint;
      if (from < 0 || from >= int(other.size())) break;
      v[b] = Vector3(v[b].x, other[from].y, 0);
    }
  }

  const Vector3 rim = v[s];
  const Vector3 bottom = rim + Vector3(shape.holeWidth * 0.5f, -shape.holeHeight, 0);
  v[m] = bottom;
  // The left wall drops straight to half depth, where the bowl begins. With H = 5, width 2 and
  // height 3, d is 0.2 and ratio 1.5: the left bowl offsets run from -0.8 to -0.4 and the right
  // ones from 0.4 to 1.0. At 1.0 the bowl is 1.5 above the bottom, directly under the right rim
  // v[e].
  v[s + 1] = rim + Vector3(0, shape.holeHeight * -0.5f, 0);
  const float d = shape.holeWidth / float(2 * H);
  const float ratio = shape.ratio();
  for (int i = s + 2; i < m; ++i) v[i] = BowlPoint(bottom, ratio, -float(m - i + 1) * d);
  for (int j = m + 1; j < e; ++j) v[j] = BowlPoint(bottom, ratio, float(j - m + 1) * d);
  v[e] = rim + Vector3(shape.holeWidth, 0, 0);
  PlaceCorners(shape, S, v);
}

void BuildPlaceholderOutline(const TerrainShape& shape, Vector3 S, Vector3 T, const PieceDraws& draws,
                             std::vector<Vector3>& v) {
  const int s = draws.startHolePoint;
  const int H = shape.complicatedOfHole;
  const int m = s + H;
  PlaceSurface(shape, S, T, s, draws, v);
  const Vector3 bottom = v[s] + Vector3(shape.holeWidth * 0.5f, -shape.holeHeight, 0);
  v[m] = bottom;
  const float d = shape.holeWidth / float(2 * H);
  const float ratio = shape.ratio();
  for (int i = s + 1; i < m; ++i) v[i] = BowlPoint(bottom, ratio, -float(m - i) * d);
  // The last point ends at half depth, and the next surface vertex follows it directly.
  for (int j = m + 1; j <= s + 2 * H; ++j) v[j] = BowlPoint(bottom, ratio, float(j - m) * d);
  PlaceCorners(shape, S, v);
}

std::vector<engine::Vector2> OutlinePath(const std::vector<Vector3>& vertices) {
  std::vector<engine::Vector2> path(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) path[i] = vertices[i].xy();
  return path;
}

void FanTriangles(int vertexCount, std::vector<int>& out) {
  const int fans = vertexCount - 2;
  out.resize(static_cast<std::size_t>(3 * fans));
  // For k = 4 the triangle is 1 and the corner 1, giving vertex 2.
  for (int k = 0; k < 3 * fans; ++k) out[static_cast<std::size_t>(k)] = k % 3 == 2 ? vertexCount - 1 : k / 3 + k % 3;
}

// Keeps each x, so the vertex count and any triangle indices stay valid. A range outside the
// outline changes nothing.
void FillHole(std::vector<Vector3>& vertices, int startHolePoint, int complicatedOfHole) {
  const int last = startHolePoint + 2 * complicatedOfHole;
  if (startHolePoint < 0 || last >= int(vertices.size())) return;
  const float rimY = vertices[static_cast<std::size_t>(startHolePoint)].y;
  for (int i = startHolePoint; i <= last; ++i) vertices[static_cast<std::size_t>(i)] = Vector3(vertices[static_cast<std::size_t>(i)].x, rimY, 0);
}

}  // namespace golf
