/*
 * Turns a press, drag and release into a shot and tracks whether the ball may be played. Update
 * runs in a fixed order: ground contact, rest check, wind, the out-of-strokes check and then the
 * mouse, so a release is judged with this frame's canDrag. GroundPiece shares this state: it reads
 * canDrag, clears canHit at the hole and adds to hitcount when a hole is done. The trail is
 * blanked whenever either piece raises its reset event.
 */
#include "golf/player_controller.h"

#include <cmath>

#include "golf/camera_follow.h"
#include "golf/game_manager.h"
#include "golf/plane_gen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "services/sound_manager.h"

namespace golf {

using engine::Vector2;
using engine::Vector3;

namespace {

// Without a CameraFollow on the main camera the answer is false, so play is not blocked.
bool CameraMoving() {
  CameraFollow* follow = CameraFollow::OnMainCamera();
  return follow && follow->isMoving;
}

}  // namespace

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
  t.field("canDrag", &PlayerController::canDrag)
      .field("hitcount", &PlayerController::hitcount)
      .field("isGrounded", &PlayerController::isGrounded)
      .field("canHit", &PlayerController::canHit)
      .field("isHoldingMouse", &PlayerController::isHoldingMouse)
      .field("trackMouse", &PlayerController::trackMouse)
      .field("checkTwo", &PlayerController::checkTwo)
      .message("DisableTrail", &PlayerController::DisableTrail);
}

void PlayerController::OnEnable() {
  trailRender = GetComponent<engine::TrailRenderer>();
  if (trailRender) timeTrail = trailRender->time;
  // Held by handle: a handler can outlive its ball when an engine goes down without callbacks.
  auto disableTrail = [self = engine::Ref<PlayerController>(this)] {
    if (self) self->DisableTrail();
  };
  reset1_ = PlaneGen1::ResetPositionPlayer.Add(disableTrail);
  reset2_ = PlaneGen2::ResetPositionPlayer.Add(disableTrail);
}

// Removes both handlers so that a disabled ball no longer reacts, and enabling it again does not
// register them twice.
void PlayerController::OnDisable() {
  PlaneGen1::ResetPositionPlayer.Remove(reset1_);
  PlaneGen2::ResetPositionPlayer.Remove(reset2_);
}

void PlayerController::Start() {
  // These values are copied once, so later changes in the manager do not reach the ball; windForce
  // is the exception, read in Update as each new piece draws it.
  if (GameManager* gm = GameManager::Instance()) {
    checkGround = gm->checkGround.get();
    checkGroundRadius = gm->checkGroundRadius;
    layer = gm->groundLayer;
    invisibleArrow = gm->inviArrow.get();
    arrow = gm->dragArrow.get();
    targetArrow = gm->targetArrow.get();
    targetInArrow = gm->targetInArrow.get();
    hitcount = gm->numberOfStroke;
    force = gm->force;
    isMoving = gm->isMoving;
    isNotMoving = gm->isNotMoving;
    checkRate = gm->checkRate;
  }
  const Vector3 p = transform().position();
  transform().SetPosition({p.x, p.y, 5});
  startTime = engine::Time::time();
  myRB = GetComponent<engine::Rigidbody2D>();
  ShowArrow(false);
  cCollider = GetComponent<engine::CircleCollider2D>();
  if (cCollider && cCollider->sharedMaterial) {
    if (GameManager* gm = GameManager::Instance()) {
      // Writes to the shared material, so other colliders using the same one change as well.
      cCollider->sharedMaterial->friction = gm->friction;
      cCollider->sharedMaterial->bounciness = gm->bounciness;
    }
  }
}

void PlayerController::Update() {
  const engine::Input& input = engine::CurrentInput();
  const bool cameraMoving = CameraMoving();

  const Vector3 centre = checkGround ? checkGround->position() : transform().position();
  isGrounded = engine::Physics2D::OverlapCircle(centre.xy(), checkGroundRadius, layer) != nullptr;

  CheckObjectMoving(cameraMoving);

  GameManager* gm = GameManager::Instance();
  // Wind acts only in the air, and a positive windForce pushes towards negative x.
  if (!isGrounded && myRB && gm) myRB->AddForce({-gm->windForce, 0}, engine::ForceMode2D::Force);

  // This starts another routine on each frame that meets the condition; checkTwo in CheckHitCount
  // lets just one of them call Die.
  if (canDrag && hitcount == 0) StartRoutine(CheckHitCount());

  MouseInput();

  // Cleared after MouseInput, so the release that ends a blocked press is not itself taken as a
  // shot.
  if (isHoldingMouse && input.GetButtonUp("Fire1")) isHoldingMouse = false;
  // Asks again instead of using the value from the top, and comes after MouseInput, which may just
  // have shown the arrow.
  if (CameraMoving()) ShowArrow(false);
}

// Samples the position once per checkRate, by default 0.2 seconds, and keeps canDrag unchanged in
// between. A change of magnitude from 12 to 12.0005 counts as rest, while 12 to 12.01 counts as
// moving.
void PlayerController::CheckObjectMoving(bool cameraMoving) {
  const float now = engine::Time::time();
  if (!(now > startTime)) return;
  const Vector3 present = transform().position();
  if (std::fabs(currentPlayerPosition.magnitude() - present.magnitude()) < 0.0008f) {
    if (!cameraMoving) {
      canDrag = true;
    } else {
      canDrag = false;
      // A button held while the camera travels is ignored until it is released.
      if (engine::CurrentInput().GetButton("Fire1")) isHoldingMouse = true;
    }
  } else {
    canDrag = false;
  }
  currentPlayerPosition = present;
  startTime = now + checkRate;
}

// Handles press, release and drag in that order. On release trackMouse is cleared before the drag
// part, so the shot uses the newPosition of the previous tracked frame.
void PlayerController::MouseInput() {
  if (isHoldingMouse) return;
  const engine::Input& input = engine::CurrentInput();
  engine::Camera* cam = engine::Camera::main();
  const engine::UISystem* ui = engine::CurrentUISystem();
  // A press on a button belongs to the screen, not to a shot.
  const bool overUI = ui && ui->PointerOverUI();

  if (input.GetButtonDown("Fire1") && !overUI) {
    trackMouse = true;
    ShowArrow(true);
    lastPosition = PointerWorld();
    if (invisibleArrow) invisibleArrow->transform().SetPosition(transform().position());
    // The pointer lies on the camera's own plane, where nothing is drawn: the arrow keeps its depth.
    if (arrow) arrow->transform().SetPosition({lastPosition.x, lastPosition.y, arrow->transform().position().z});
  }

  // Only a press this ball saw can end in a shot: a release left over from the
  // play button must not use up a stroke.
  if (input.GetButtonUp("Fire1") && trackMouse) {
    trackMouse = false;
    Vector2 direction{};
    // The direction comes from the ball towards targetInArrow, normalised so that only the drag
    // length sets the strength.
    if (targetInArrow) direction = (targetInArrow->transform().position() - transform().position()).xy().normalized();
    if (canDrag && hitcount >= 1 && canHit) {
      // A drag from (0, 0) to (3, 4) has length 5, which with force 200 gives a push of 1000. No
      // upper limit is applied here.
      const float strength = (newPosition - lastPosition).magnitude();
      if (myRB) myRB->AddForce(direction * (force * strength), engine::ForceMode2D::Force);
      hitcount--;
      if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance())
        sounds->StartRoutine(sounds->CRPlaySound(sounds->hit, false, true, 1));
    }
    // Runs even when the shot was refused, so the arrow does not stay on screen.
    ShowArrow(false);
  }

  if (trackMouse && cam) {
    newPosition = PointerWorld();
    // The press is kept in world space and projected anew each frame, so the angle still fits if
    // the camera has moved.
    const Vector3 pressScreen = cam->WorldToScreenPoint(lastPosition);
    const Vector2 d = input.mousePosition() - pressScreen.xy();
    // Converts radians to degrees: an offset of (10, 10) pixels gives 45.
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    if (invisibleArrow) {
      invisibleArrow->transform().SetEulerAngles({0, 0, angle});
      invisibleArrow->transform().SetPosition(transform().position());
    }
    if (arrow) {
      arrow->transform().SetEulerAngles({0, 0, angle});
      if (engine::Transform* body = arrow->transform().Find("Body")) {
        const Vector3 s = body->localScale();
        const float length = (newPosition - lastPosition).magnitude();
        body->SetLocalScale({length, s.y, 1});
        // The picture is centred: shift it so the body runs from the press to the finger.
        body->SetLocalPosition({length * 0.5f, 0, 0});
      }
      if (engine::Transform* head = arrow->transform().Find("Head"); head && targetArrow)
        head->SetPosition(targetArrow->transform().position());
    }
    // The isMoving colour marks that a shot is available, isNotMoving that the ball still rolls or
    // no strokes are left. canHit does not affect the colour.
    ColourArrow(canDrag && hitcount >= 1 ? isMoving : isNotMoving);
  }
}

// Returns the origin when there is no main camera, so callers need no check of their own.
Vector3 PlayerController::PointerWorld() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return Vector3::zero();
  const Vector2 p = engine::CurrentInput().mousePosition();
  return cam->ScreenToWorldPoint({p.x, p.y, 0});
}

void PlayerController::ShowArrow(bool shown) {
  if (arrow) arrow->SetActive(shown);
}

void PlayerController::ColourArrow(engine::Color c) {
  if (!arrow) return;
  for (const char* part : {"Body", "Head"})
    if (engine::Transform* t = arrow->transform().Find(part))
      if (auto* sprite = t->gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = c;
}

// Gives up if the ball is moving again after the first half second. The second wait leaves time
// for a completed hole to add strokes: 0 plus the default 3 means the ball does not die.
engine::Routine PlayerController::CheckHitCount() {
  co_await engine::WaitForSeconds{0.5};
  if (!canDrag) co_return;
  co_await engine::WaitForSeconds{0.5};
  if (hitcount == 0 && !checkTwo) {
    checkTwo = true;
    Die();
  }
}

void PlayerController::DisableTrail() {
  // The reset event can arrive while the object is inactive, when no routine should be started.
  if (gameObject().activeInHierarchy()) StartRoutine(DisableTrail_IEnum());
}

// Blanks the trail so that the jump back to the tee draws no streak. A trail time of 0.5 is
// restored after 0.53 seconds, from the value saved in OnEnable.
engine::Routine PlayerController::DisableTrail_IEnum() {
  if (trailRender) {
    trailRender->time = 0;
    trailRender->Clear();
  }
  co_await engine::WaitForSeconds{timeTrail + 0.03};
  if (trailRender) trailRender->time = timeTrail;
}

}  // namespace golf
