/*
 * Builds the ground outline with its hole, watches the ball on the current piece and hands play to
 * the other piece when the hole is done. Awake finds the partners and makes the first build; from
 * then on Update acts only while GroundManager::currentGround names this piece. CompleteHole
 * rebuilds the other piece at this one's rim, switches currentGround and later has PlaneGen3 copy
 * the finished ground. Mesh and collider are both fed from vertices, and the hole indices must
 * match that list.
 */
#include "golf/plane_gen.h"

#include "golf/camera_follow.h"
#include "golf/find_tagged.h"
#include "golf/game_manager.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen3.h"
#include "golf/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "services/score_manager.h"
#include "services/sound_manager.h"

namespace golf {

using engine::Vector3;

namespace {

// Moves the transform and the physics body together, so that neither is left at the old place.
void PlaceBall(engine::GameObject& ball, Vector3 position) {
  ball.transform().SetPosition(position);
  if (auto* rb = ball.GetComponent<engine::Rigidbody2D>()) rb->SetPosition(position.xy());
}

}  // namespace

// Reads the manager afresh on each call, so a changed width or slope takes effect at the next
// build. Without a manager the TerrainShape defaults stand.
TerrainShape GroundPiece::Shape() const {
  TerrainShape shape;
  if (const GameManager* gm = GameManager::Instance()) {
    shape.levelComplicated = gm->levelComplicated;
    shape.complicatedOfHole = gm->complicatedOfHole;
    shape.width = gm->width;
    shape.len = gm->len;
    shape.minSlope = gm->minSlope;
    shape.maxSlope = gm->maxSlope;
    shape.holeWidth = gm->holeWidth;
    shape.holeHeight = gm->holeHeight;
  }
  return shape;
}

void GroundPiece::Awake() {
  other_ = FindTagged<GroundPiece>(index() == 1 ? "Ground2" : "Ground1");
  g3 = FindTagged<PlaneGen3>("Ground3");

  const TerrainShape shape = Shape();
  // Generate, ChangeVertex and Update test this flag, since a rejected shape leaves vertices
  // unfilled and the later indexing would run out of range.
  usable_ = shape.usable();
  if (!usable_) {
    engine::Log::Error("Ground piece " + gameObject().name() +
                       ": levelComplicated must be at least 3, complicatedOfHole at least 2 and width and holeWidth "
                       "above 0; nothing is built.");
    return;
  }
  ratio = shape.ratio();
  vertices.assign(static_cast<std::size_t>(shape.vertexCount()), Vector3::zero());
  player = engine::GameObject::FindWithTag("Player");

  auto* filter = gameObject().AddComponent<engine::MeshFilter>();
  filter->EnsureMesh();
  mesh = filter->mesh;
  renderer_ = gameObject().AddComponent<engine::MeshRenderer>();
  pCollider = gameObject().AddComponent<engine::PolygonCollider2D>();
  gManager = FindTagged<GroundManager>("GroundGenerator");

  // Must stay last: the build writes into vertices, mesh and collider, and PlaneGen2 also places
  // the player found above.
  FirstBuild();
}

// Draws the random values first, then derives indices, outline, checkpoint and tee from them. The
// drawn wind goes to the manager, where PlayerController reads it.
void GroundPiece::BuildRegular(Vector3 S, Vector3 T, bool continuing) {
  GameManager* gm = GameManager::Instance();
  const TerrainShape shape = Shape();
  DrawRegular(shape, gm ? gm->minWindForce : 0, gm ? gm->maxWindForce : 0, engine::GlobalRandom(), draws_);
  if (gm) gm->windForce = draws_.wind;
  startHolePoint = draws_.startHolePoint;
  // With startHolePoint 4 and complicatedOfHole 5, the middle is vertex 9 and the hole ends at
  // vertex 14.
  middlePoint = startHolePoint + shape.complicatedOfHole;
  endHolePoint = startHolePoint + 2 * shape.complicatedOfHole;
  endPoint = shape.endPoint();

  Continuation continuation;
  if (continuing && other_) continuation = {&other_->vertices, other_->endPoint, other_->endHolePoint};
  BuildOutline(shape, S, T, draws_, continuing ? &continuation : nullptr, vertices);
  ApplyOutline(true);

  if (gm && gm->holeCheckPoint) {
    const Vector3 bottom = transform().TransformPoint(vertices[static_cast<std::size_t>(middlePoint)]);
    gm->holeCheckPoint->transform().SetPosition({bottom.x, bottom.y - gm->checkPointBelow, 5});
  }
  // A first build skips this, so PlaneGen2::FirstBuild places the ball itself.
  if (continuing) GetPlayerPosition(S, T);
  ApplyMaterial();
}

// Unlike BuildRegular, leaves the wind, the hole checkpoint and the ball alone, so it cannot
// disturb the piece in play.
void GroundPiece::BuildPlaceholder(Vector3 S, Vector3 T) {
  const TerrainShape shape = Shape();
  DrawPlaceholder(shape, engine::GlobalRandom(), draws_);
  startHolePoint = draws_.startHolePoint;
  middlePoint = startHolePoint + shape.complicatedOfHole;
  endHolePoint = startHolePoint + 2 * shape.complicatedOfHole;
  endPoint = shape.endPoint();
  BuildPlaceholderOutline(shape, S, T, draws_, vertices);
  ApplyOutline(false);
  ApplyMaterial();
}

void GroundPiece::ApplyOutline(bool recalculateBounds) {
  FanTriangles(int(vertices.size()), triangles_);
  if (mesh) {
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles_);
    if (recalculateBounds) mesh->RecalculateBounds();
  }
  if (pCollider) pCollider->SetPath(OutlinePath(vertices));
}

void GroundPiece::ApplyMaterial() {
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->spriteMaterial && renderer_) renderer_->sharedMaterial = gm->spriteMaterial;
}

void GroundPiece::Generate(Vector3 vertices0, Vector3 vertices1) {
  if (!usable_) return;
  if (index() == 1 && mesh) mesh->MarkDynamic();
  BuildRegular(vertices0, vertices1, true);
}

// Updates the drawn mesh only; this piece's collider keeps the path ApplyOutline gave it.
void GroundPiece::ChangeVertex() {
  if (!usable_) return;
  FillHole(vertices, startHolePoint, Shape().complicatedOfHole);
  if (mesh) mesh->SetVertices(vertices);
}

void GroundPiece::GetPlayerPosition(Vector3 start, Vector3 end) {
  const Vector3 s = transform().TransformPoint(start);
  const Vector3 e = transform().TransformPoint(end);
  // Despite the method's name, this sets the tee and moves the ball there: world ends at x 0 and 5
  // give x 2.5 at the start's height. The spot is kept for later resets.
  playerStartPos = {(s.x + e.x) / 2, s.y, 5};
  if (player) PlaceBall(*player, playerStartPos);
}

void GroundPiece::GenerateG3() {
  if (g3) g3->Generate();
}

void GroundPiece::Update() {
  if (!usable_ || !gManager || gManager->currentGround != index() || !player) return;
  PutBallOnTeeIfOffScreen();
  TestHole();
}

void GroundPiece::PutBallOnTeeIfOffScreen() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const Vector3 viewport = cam->WorldToViewportPoint(player->transform().position());
  // Only the horizontal position counts, so a ball high above the screen is left to fall back. The
  // stroke already spent is not returned.
  if (viewport.x < 1 && viewport.x > 0) return;
  ResetEvent().Raise();
  PlaceBall(*player, playerStartPos);
  if (auto* rb = player->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(engine::Vector2::zero());
}

// Casts a line across the hole, two vertices to either side of the middle: for middle 9, from
// vertex 7 to 11. Both stay inside the hole because a usable shape has complicatedOfHole of at
// least 2. Adding the position alone assumes a piece without rotation or scale.
void GroundPiece::TestHole() {
  const Vector3 here = transform().position();
  const Vector3 left = vertices[static_cast<std::size_t>(middlePoint - 2)];
  const Vector3 right = vertices[static_cast<std::size_t>(middlePoint + 2)];
  const int playerLayer = engine::LayerMask::NameToLayer("Player");
  const int mask = playerLayer >= 0 ? 1 << playerLayer : 0;
  hit = engine::Physics2D::Linecast(left.xy() + here.xy(), right.xy() + here.xy(), mask);
  const bool touches = hit.collider && &hit.collider->gameObject() == player.get();
  if (!touches) return;
  auto* ball = player->GetComponent<PlayerController>();
  if (!ball) return;
  // Crossing the line already blocks further shots, but the hole counts only once the ball rests
  // (canDrag); isCheck keeps it from counting again on later frames.
  ball->canHit = false;
  if (ball->canDrag && !isCheck) CompleteHole();
}

// The order matters: the next piece is built from this one's outline before ChangeVertex alters
// it, and currentGround switches before the delayed copy, because PlaneGen3 picks the piece that
// is not current.
void GroundPiece::CompleteHole() {
  GameManager* gm = GameManager::Instance();
  GroundPiece* next = other_.get();
  if (!gm || !next) return;
  CameraFollow* follow = CameraFollow::OnMainCamera();
  if (follow) follow->isMoving = true;
  isCheck = true;

  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance())
    sounds->StartRoutine(sounds->CRPlaySound(sounds->win, false, true, 1));
  if (Veltro::ScoreManager* score = Veltro::ScoreManager::Instance()) score->AddScore(1);

  // The next piece starts at this one's rim, each at the width it was built with (a resize
  // between their builds makes them differ).
  const Vector3 here = transform().position();
  const Vector3 rim = vertices[static_cast<std::size_t>(startHolePoint)];
  // Puts the next tee's start on the rim: with this piece at x 0, rim.x 30 and next->a.x -50, the
  // next piece goes to 80, and 80 - 50 = 30.
  next->transform().SetPosition({here.x + rim.x - next->a.x, here.y, 5});
  const Vector3 S{next->a.x, rim.y, 0};
  next->Generate(S, S + Vector3(Shape().holeWidth, 0, 0));

  if (follow) follow->Move();
  ChangeVertex();
  next->isCheck = false;
  if (gManager) gManager->currentGround = next->index();
  if (auto* ball = player->GetComponent<PlayerController>()) ball->hitcount += gm->strokeAdd;
  // The default smoothTime of 2 delays the backdrop copy by one second.
  StartRoutine(GenerateG3After(gm->smoothTime * 0.5f));
}

engine::Routine GroundPiece::GenerateG3After(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  GenerateG3();
}

void PlaneGen1::FirstBuild() {
  const TerrainShape shape = Shape();
  // Passing one corner as both ends makes a tee of no width, which is enough for a placeholder.
  const Vector3 corner{-shape.width / 2, float(shape.len / 2), 0};
  GenerateFirst(corner, corner);
}

void PlaneGen2::FirstBuild() {
  const TerrainShape shape = Shape();
  const GameManager* gm = GameManager::Instance();
  a = {-shape.width / 2, float(shape.len / 2), 0};
  // With width 100, len 10000 and startPointSize 5, the tee runs from (-50, 5000) to (-45, 5000)
  // and the ball starts at local x -47.5.
  b = a + Vector3(gm ? gm->startPointSize : 5, 0, 0);
  GenerateFirst(a, b);
  GetPlayerPosition(a, b);
}

}  // namespace golf
