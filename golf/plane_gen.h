// The two ground pieces that leapfrog along the course. PlaneGen1 ("Ground1")
// and PlaneGen2 ("Ground2") share their building code in GroundPiece; each
// scores its own hole, rebuilds the other piece at the rim and hands over.
#pragma once

#include <memory>
#include <vector>

#include "golf/terrain.h"
#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace golf {

class GroundManager;
class PlaneGen3;

class GroundPiece : public engine::Component {
 public:
  std::vector<engine::Vector3> vertices;  // the ground outline, local
  int startHolePoint = 0;
  int endHolePoint = 0;
  int endPoint = 0;
  engine::Vector3 a;  // local position of vertex 0 of the first build
  bool isCheck = false;
  engine::RaycastHit2D hit;

  void Awake() override;
  void Update() override;

  // Regular build from tee start S to tee end T, continuing the other piece's ground.
  void Generate(engine::Vector3 vertices0, engine::Vector3 vertices1);
  void ChangeVertex();
  void GetPlayerPosition(engine::Vector3 start, engine::Vector3 end);
  void GenerateG3();

  // 1 for "Ground1", 2 for "Ground2".
  virtual int index() const = 0;
  virtual engine::Event<>& ResetEvent() const = 0;

 protected:
  template <class P>
  static void ReflectPiece(engine::TypeBuilder<P>& t) {
    t.field("vertices", &GroundPiece::vertices)
        .field("startHolePoint", &GroundPiece::startHolePoint)
        .field("endHolePoint", &GroundPiece::endHolePoint)
        .field("endPoint", &GroundPiece::endPoint)
        .field("a", &GroundPiece::a)
        .field("isCheck", &GroundPiece::isCheck)
        .message("GenerateG3", &GroundPiece::GenerateG3);
  }
  // The piece's first build at set-up.
  virtual void FirstBuild() = 0;

  TerrainShape Shape() const;
  // Draws, outlines and hands the result to mesh and collider.
  void BuildRegular(engine::Vector3 S, engine::Vector3 T, bool continuing);
  void BuildPlaceholder(engine::Vector3 S, engine::Vector3 T);

  std::shared_ptr<engine::Mesh> mesh;

 private:
  void ApplyOutline(bool recalculateBounds);
  void ApplyMaterial();
  void PutBallOnTeeIfOffScreen();
  void TestHole();
  void CompleteHole();
  engine::Routine GenerateG3After(float seconds);

  engine::Ref<engine::PolygonCollider2D> pCollider;
  engine::Ref<engine::MeshRenderer> renderer_;
  float ratio = 0;
  int middlePoint = 0;
  engine::Vector3 playerStartPos;
  engine::Ref<engine::GameObject> player;
  engine::Ref<GroundManager> gManager;
  engine::Ref<GroundPiece> other_;
  engine::Ref<PlaneGen3> g3;
  PieceDraws draws_;
  std::vector<int> triangles_;
  bool usable_ = false;
};

class PlaneGen1 : public GroundPiece {
 public:
  static inline engine::Event<> ResetPositionPlayer;
  static void Reflect(engine::TypeBuilder<PlaneGen1>& t) { ReflectPiece(t); }
  int index() const override { return 1; }
  engine::Event<>& ResetEvent() const override { return ResetPositionPlayer; }
  // A placeholder, rebuilt by Generate before the ball ever reaches it.
  void GenerateFirst(engine::Vector3 vertices0, engine::Vector3 vertices1) { BuildPlaceholder(vertices0, vertices1); }

 protected:
  void FirstBuild() override;
};

class PlaneGen2 : public GroundPiece {
 public:
  engine::Vector3 b;  // end of the first tee

  static inline engine::Event<> ResetPositionPlayer;
  static void Reflect(engine::TypeBuilder<PlaneGen2>& t) {
    ReflectPiece(t);
    t.field("b", &PlaneGen2::b);
  }
  int index() const override { return 2; }
  engine::Event<>& ResetEvent() const override { return ResetPositionPlayer; }
  // The first playable piece: a tee at the left screen edge.
  void GenerateFirst(engine::Vector3 vertices0, engine::Vector3 vertices1) { BuildRegular(vertices0, vertices1, false); }

 protected:
  void FirstBuild() override;
};

}  // namespace golf
