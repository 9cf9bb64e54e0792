// How one ground piece is shaped: the random choices of a build and the
// ground outline made from them. Plain functions, used by PlaneGen1/PlaneGen2.
#pragma once

#include <vector>

#include "platform/math/random.h"
#include "platform/math/vector3.h"

namespace golf {

// The tuning values a build reads from the game manager.
struct TerrainShape {
  int levelComplicated = 10;   // L: surface sample steps across a piece
  int complicatedOfHole = 5;   // H: outline vertices on each half of the hole
  float width = 100;           // W
  int len = 10000;             // depth of a piece
  float minSlope = -5, maxSlope = 5;
  float holeWidth = 2, holeHeight = 3;

  // Fewer steps or hole vertices leave no room for the hole line or the step size;
  // a hole without width has no bowl curvature.
  bool usable() const { return levelComplicated >= 3 && complicatedOfHole >= 2 && width > 0 && holeWidth > 0; }
  int vertexCount() const { return levelComplicated + 2 * complicatedOfHole + 3; }
  int endPoint() const { return levelComplicated + 2 * complicatedOfHole; }
  float step() const { return width / float(levelComplicated - 1); }
  // Curvature of the bowl: half the depth at half the width.
  float ratio() const { return (holeHeight * 0.5f) / ((holeWidth * 0.5f) * (holeWidth * 0.5f)); }
  // Surface heights drawn per build: every surface vertex except the tee and the hole.
  int heightCount() const { return levelComplicated - 2; }
};

// The random choices of one build, in the order they are drawn.
struct PieceDraws {
  float wind = 0;
  int startHolePoint = 0;      // s, the hole's left rim
  std::vector<float> heights;  // offsets of the surface vertices, in increasing index
};

// Regular build: two integer draws for the wind (one more float when it blows),
// the rim index in [L/2 + 1, L − 1], then L − 2 heights.
void DrawRegular(const TerrainShape& shape, float minWindForce, float maxWindForce, engine::Random& rng,
                 PieceDraws& out);
// Placeholder build: no wind, the rim index in [L/2, L − 2], then L − 2 heights.
void DrawPlaceholder(const TerrainShape& shape, engine::Random& rng, PieceDraws& out);

// The stretch of the other piece beyond its hole, which a continuing build repeats.
struct Continuation {
  const std::vector<engine::Vector3>* vertices = nullptr;
  int endPoint = 0;
  int endHolePoint = 0;
};

// Writes the outline of a regular build from tee start S to tee end T into out
// (resized to the vertex count). With a continuation, the first surface points
// take the other piece's heights.
void BuildOutline(const TerrainShape& shape, engine::Vector3 S, engine::Vector3 T, const PieceDraws& draws,
                  const Continuation* continuation, std::vector<engine::Vector3>& out);
// The placeholder outline: a hole without walls or right rim.
void BuildPlaceholderOutline(const TerrainShape& shape, engine::Vector3 S, engine::Vector3 T,
                             const PieceDraws& draws, std::vector<engine::Vector3>& out);

// The collider path of an outline: its x, y in index order.
std::vector<engine::Vector2> OutlinePath(const std::vector<engine::Vector3>& vertices);

// A fan of triangles (t, t + 1, N − 1) around the bottom-left corner.
void FanTriangles(int vertexCount, std::vector<int>& out);

// Flattens the drawn hole: vertices s … s + 2H take the rim height.
void FillHole(std::vector<engine::Vector3>& vertices, int startHolePoint, int complicatedOfHole);

}  // namespace golf
