/*
 * Keeps a separate copy of the finished ground, with its own mesh and collider. Awake prepares
 * empty parts and a disabled collider; Generate, called by a GroundPiece some time after the
 * handover, fills them and turns the collider on. It relies on GroundManager::currentGround having
 * been switched already.
 */
#include "golf/plane_gen3.h"

#include "golf/find_tagged.h"
#include "golf/game_manager.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen.h"
#include "golf/terrain.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"

namespace golf {

void PlaneGen3::Awake() {
  TerrainShape shape;
  if (const GameManager* gm = GameManager::Instance()) {
    shape.levelComplicated = gm->levelComplicated;
    shape.complicatedOfHole = gm->complicatedOfHole;
  }
  // Clamps a negative count to 0, since the cast to size_t would turn it into a huge size.
  vertices.assign(static_cast<std::size_t>(shape.vertexCount() > 0 ? shape.vertexCount() : 0), engine::Vector3::zero());
  g1 = FindTagged<PlaneGen1>("Ground1");
  g2 = FindTagged<PlaneGen2>("Ground2");
  gManager = FindTagged<GroundManager>("GroundGenerator");
  auto* filter = gameObject().AddComponent<engine::MeshFilter>();
  filter->EnsureMesh();
  mesh = filter->mesh;
  renderer_ = gameObject().AddComponent<engine::MeshRenderer>();
  pCollider = gameObject().AddComponent<engine::PolygonCollider2D>();
  // Nothing to collide with until the first completed piece is copied in.
  pCollider->SetEnabled(false);
}

void PlaneGen3::Generate() {
  // Current piece 1 means piece 2 was just finished; any other value, or no manager, selects piece
  // 1.
  GroundPiece* source = gManager && gManager->currentGround == 1 ? static_cast<GroundPiece*>(g2.get())
                                                                 : static_cast<GroundPiece*>(g1.get());
  if (!source) return;
  const engine::Vector3 at = source->transform().position();
  transform().SetPosition({at.x, at.y, 10});
  // A real copy is needed because the source rewrites its own list when it is rebuilt. The points
  // are local, so the source's x and y were taken over too.
  vertices = source->vertices;

  FanTriangles(int(vertices.size()), triangles_);
  if (mesh) {
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles_);
  }
  if (pCollider) {
    pCollider->SetPath(OutlinePath(vertices));
    pCollider->SetEnabled(true);
  }
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->spriteMaterial && renderer_) renderer_->sharedMaterial = gm->spriteMaterial;
  if (mesh) mesh->RecalculateBounds();
}

}  // namespace golf
