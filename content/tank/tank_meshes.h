// Procedural meshes for the tanks and the proving ground: boxes, wheels and
// the track ribbon with the vertex zones its road wheels pull. Used by the tank builder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace content::tank {

std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, const engine::Vector3& size);
// A wheel turning about its local Y axis: a closed cylinder of this radius and width along Y.
std::shared_ptr<engine::Mesh> WheelMesh(const std::string& name, float radius, float width);

// One arc of the track's path in the track's frame (z forward, y up). Angle 0 is
// straight up and grows toward the front, so 90 is the front of a wheel and 180 its bottom.
struct TrackArc {
  float z, y, radius, startAngle, endAngle;
};

// Where a road wheel pulls the track: its centre (z, y) and the zone it moves.
struct TrackAnchor {
  float z, y, zoneWidth;
};

struct TrackShape {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<std::vector<int>> movableVertices;  // per anchor
};

// A closed ribbon of this width along the arcs in order, with 2 vertices per
// path point; each anchor moves the bottom-run vertices within its zone.
TrackShape TrackMesh(const std::string& name, const std::vector<TrackArc>& path, float width, float uvScale,
                     const std::vector<TrackAnchor>& anchors);

}  // namespace content::tank
