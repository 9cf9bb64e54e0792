// The tank's construction record (wheels, suspension, tracks) kept on the tank; the
// tank builder reads it, and only the track builder acts at run time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/physics/physics_types.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace vehicle {

// One wheel group while building.
struct RoadWheelsProp {
  std::string parentName;
  float baseRadius = 0;
  std::vector<float> angles;
  // Takes a StructBuilder, not a TypeBuilder, because this is a plain value and not a component.
  static void Reflect(engine::StructBuilder<RoadWheelsProp>& b) {
    b.field("parentName", &RoadWheelsProp::parentName)
        .field("baseRadius", &RoadWheelsProp::baseRadius)
        .field("angles", &RoadWheelsProp::angles);
  }
};

// One arc of a track's path while building.
struct CreatingScrollTrackInfo {
  // These four members match positionArray, radiusArray, startAngleArray and endAngleArray in
  // Create_Tracks_CS, which keeps one list per member instead of one struct per arc.
  engine::Vector3 position;
  float radius = 0;
  float startAngle = 0;
  float endAngle = 0;
  static void Reflect(engine::StructBuilder<CreatingScrollTrackInfo>& b) {
    b.field("position", &CreatingScrollTrackInfo::position)
        .field("radius", &CreatingScrollTrackInfo::radius)
        .field("startAngle", &CreatingScrollTrackInfo::startAngle)
        .field("endAngle", &CreatingScrollTrackInfo::endAngle);
  }
};

// Settings for the road wheels and their suspension. It overrides no frame or start-up method, so
// it stays on the tank as data. The numbers have defaults, but the meshes and materials start
// empty and have to be assigned.
class Create_RoadWheels_CS : public engine::Component {
 public:
  float susDistance = 2;
  int num = 3;
  float spacing = 1.05f;
  float susLength = 0.4f;
  float susAngle = 18;
  float susMass = 100;
  float susSpring = 15000;
  float susDamper = 500;
  float susTarget = -30;
  float susForwardLimit = 10;
  float susBackwardLimit = 30;
  // Ownership is shared: several components can hold the same mesh, which lives as long as one of
  // them does.
  std::shared_ptr<engine::Mesh> susMesh_L, susMesh_R;
  std::shared_ptr<engine::Material> susMaterial;
  float reinforceRadius = 0.5f;
  float wheelDistance = 2.9f;
  float wheelMass = 100;
  float wheelRadius = 0.5f;
  // Held by value, so unlike the meshes it is there from the start and needs no null test.
  engine::PhysicMaterial physicMaterial;
  std::shared_ptr<engine::Mesh> wheelMesh;
  std::shared_ptr<engine::Material> wheelMaterial;

  static void Reflect(engine::TypeBuilder<Create_RoadWheels_CS>& t);
};

// In place of the road wheels' suspension this has an optional arm, off by default, and there is
// no wheel count or spacing.
class Create_SprocketWheels_CS : public engine::Component {
 public:
  bool useArm = false;
  float armDistance = 2.2f;
  float armLength = 0.15f;
  float armAngle = 60;
  std::shared_ptr<engine::Mesh> armMesh_L, armMesh_R;
  std::shared_ptr<engine::Material> armMaterial;
  float wheelDistance = 2.9f;
  float wheelMass = 100;
  float wheelRadius = 0.5f;
  engine::PhysicMaterial physicMaterial;
  std::shared_ptr<engine::Mesh> wheelMesh;
  std::shared_ptr<engine::Material> wheelMaterial;
  float radiusOffset = 0;

  static void Reflect(engine::TypeBuilder<Create_SprocketWheels_CS>& t);
};

// Carries no mass, wheel radius or physics material, unlike the road and sprocket wheels.
class Create_SupportWheels_CS : public engine::Component {
 public:
  float wheelDistance = 2.13f;
  int num = 2;
  float spacing = 1.8f;
  std::shared_ptr<engine::Mesh> wheelMesh;
  std::shared_ptr<engine::Material> wheelMaterial;
  float radiusOffset = 0;

  static void Reflect(engine::TypeBuilder<Create_SupportWheels_CS>& t);
};

class Create_Tracks_CS : public engine::Component {
 public:
  bool isLeft = true;
  float posX = 1.45f;
  float width = 0.8f;
  float height = 0.08f;
  std::shared_ptr<engine::Material> mat;
  float scale = 0.1f;
  float lineA = 0.5f, lineB = 0.49f, lineC = 0.49f, lineD = 0.38f, lineE = 0.38f, lineF = 0.37f, lineG = 0.62f,
        lineH = 0.5f;
  int guideCount = 0;
  float guideHeight = 0.07f;
  std::vector<float> guidePositions;
  bool guideLineTop = false;
  bool guideLineBottom = false;
  // Four separate lists, so the type does not tie their lengths together; code that walks them
  // with one index has to keep them equal.
  std::vector<engine::Vector3> positionArray;
  std::vector<float> radiusArray;
  std::vector<float> startAngleArray;
  std::vector<float> endAngleArray;
  bool showTexture = false;

  static void Reflect(engine::TypeBuilder<Create_Tracks_CS>& t);
  // The component removes itself here, so its fields cannot be counted on later in play.
  void Awake() override;
};

}  // namespace vehicle
