/*
 * Runs one round of golf as a small state machine: Start prepares it, StartGame begins play, the
 * PlayerDied event leads to GameOver, and RestartGame reloads the scene. State changes go through
 * SetGameState, which tells the listeners. The ball's PlayerController is switched along with the
 * state, enabled for play and disabled before and after it. Update stands apart from this and only
 * keeps the falling particles in step with the wind.
 */
#include "golf/game_manager.h"

#include "golf/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "services/score_manager.h"
#include "services/sound_manager.h"

namespace golf {

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  t.field("targetFrameRate", &GameManager::targetFrameRate)
      .field("len", &GameManager::len)
      .field("width", &GameManager::width)
      .field("levelComplicated", &GameManager::levelComplicated)
      .field("minSlope", &GameManager::minSlope)
      .field("maxSlope", &GameManager::maxSlope)
      .field("holeWidth", &GameManager::holeWidth)
      .field("holeHeight", &GameManager::holeHeight)
      .field("complicatedOfHole", &GameManager::complicatedOfHole)
      .field("startPointSize", &GameManager::startPointSize)
      .field("spriteMaterial", &GameManager::spriteMaterial)
      .field("holeCheckPoint", &GameManager::holeCheckPoint)
      .field("checkPointBelow", &GameManager::checkPointBelow)
      .field("isNotMoving", &GameManager::isNotMoving)
      .field("isMoving", &GameManager::isMoving)
      .field("force", &GameManager::force)
      .field("checkRate", &GameManager::checkRate)
      .field("dragArrow", &GameManager::dragArrow)
      .field("targetArrow", &GameManager::targetArrow)
      .field("inviArrow", &GameManager::inviArrow)
      .field("targetInArrow", &GameManager::targetInArrow)
      .field("checkGround", &GameManager::checkGround)
      .field("checkGroundRadius", &GameManager::checkGroundRadius)
      .field("groundLayer", &GameManager::groundLayer)
      .field("friction", &GameManager::friction)
      .field("bounciness", &GameManager::bounciness)
      .field("numberOfStroke", &GameManager::numberOfStroke)
      .field("strokeAdd", &GameManager::strokeAdd)
      .field("minWindForce", &GameManager::minWindForce)
      .field("maxWindForce", &GameManager::maxWindForce)
      .field("windForce", &GameManager::windForce)
      .field("bodyXscale", &GameManager::bodyXscale)
      .field("smoothTime", &GameManager::smoothTime)
      .field("distanceBottoCam", &GameManager::distanceBottoCam)
      .field("minFallingSpeed", &GameManager::minFallingSpeed)
      .field("maxFallingSpeed", &GameManager::maxFallingSpeed)
      .field("ratioWithWindForce", &GameManager::ratioWithWindForce)
      .field("playerController", &GameManager::playerController)
      .field("fallingEffect", &GameManager::fallingEffect)
      .field("gameState", &GameManager::gameState_)
      .field("curWindForce", &GameManager::curWindForce);
}

// Setting the current state again raises nothing. The field is written before the event, so a
// handler that asks for GameState() already sees the new value; the event passes the new state
// first, then the old one.
void GameManager::SetGameState(Veltro::GameState state) {
  if (state == gameState_) return;
  const Veltro::GameState old = gameState_;
  gameState_ = state;
  GameStateChanged.Raise(gameState_, old);
}

// The newest manager wins. The older one is destroyed first, because its OnDestroy may clear
// instance_; assigning before that would leave the order of the two writes to matter.
void GameManager::Awake() {
  if (GameManager* older = instance_.get(); older && older != this) engine::DestroyImmediate(&older->gameObject());
  instance_ = this;
}

void GameManager::OnEnable() {
  // Held by handle: a handler can outlive its manager when an engine goes down without callbacks.
  diedToken_ = PlayerController::PlayerDied.Add([self = engine::Ref<GameManager>(this)] {
    if (self) self->GameOver();
  });
}

// PlayerDied belongs to the class, not to one ball, and the handle test in the handler only
// catches a manager that is gone. Without this removal a disabled manager would still run
// GameOver.
void GameManager::OnDisable() { PlayerController::PlayerDied.Remove(diedToken_); }

void GameManager::Start() {
  engine::Time::SetTargetFrameRate(targetFrameRate);
  // The score is reset before PrepareGame, since that call may go straight on into play after a
  // restart.
  if (Veltro::ScoreManager* score = Veltro::ScoreManager::Instance()) score->Reset();
  PrepareGame();
  if (fallingEffect) {
    fallingEffect->velocityOverLifetime.enabled = true;
    fallingEffect->velocityOverLifetime.y = engine::MinMaxCurve(minFallingSpeed, maxFallingSpeed);
  }
}

// curWindForce remembers the wind last applied, so the particles are touched only when windForce
// changes. If the two are equal from the outset, the speeds set in Start stay.
void GameManager::Update() {
  if (windForce == curWindForce) return;
  const float w = windForce * ratioWithWindForce;
  if (fallingEffect) {
    auto& velocity = fallingEffect->velocityOverLifetime;
    velocity.enabled = true;
    // In still air the fall speed ranges from minFallingSpeed to half of it, so -2 would give -2
    // to -1. The sideways speed has the opposite sign to w: a wind of 4 with a ratio of 0.5 gives
    // -2.
    velocity.y = w == 0 ? engine::MinMaxCurve(minFallingSpeed, minFallingSpeed * 0.5f)
                        : engine::MinMaxCurve(minFallingSpeed, maxFallingSpeed);
    velocity.x = engine::MinMaxCurve(-w);
  }
  curWindForce = windForce;
}

void GameManager::OnDestroy() {
  // Tested so that a manager destroyed late can't clear the entry of one that has already taken
  // its place.
  if (instance_.get() == this) instance_ = nullptr;
}

void GameManager::PrepareGame() {
  SetGameState(Veltro::GameState::Prepare);
  if (PlayerController* ball = Ball()) ball->SetEnabled(false);
  HideDragArrow();
  if (isRestart) {
    // Cleared before play starts, so one restart skips the Prepare stop only once. StartGame then
    // enables the ball that was disabled a few lines up.
    isRestart = false;
    StartGame();
  }
}

void GameManager::StartGame() {
  SetGameState(Veltro::GameState::Playing);
  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance(); sounds && sounds->background.configured())
    sounds->PlayMusic(sounds->background, true);
  if (PlayerController* ball = Ball()) ball->SetEnabled(true);
}

void GameManager::GameOver() {
  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance()) {
    if (sounds->background.configured()) sounds->StopMusic();
    sounds->PlaySound(sounds->gameOver, true, true, 1);
  }
  // Listeners run inside this call, while the ball's controller is still enabled and the arrow may
  // still show.
  SetGameState(Veltro::GameState::GameOver);
  if (PlayerController* ball = Ball()) ball->SetEnabled(false);
  HideDragArrow();
}

void GameManager::RestartGame(float delay) {
  // The first request wins: a second one during the delay is dropped, even if its own delay is
  // shorter.
  if (reloadPending_) return;
  reloadPending_ = true;
  // Picked up by PrepareGame, which then goes directly to StartGame.
  isRestart = true;
  StartRoutine(ReloadAfter(delay));
}

engine::Routine GameManager::ReloadAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  engine::Engine::Get().ReloadActiveScene();
}

// Looks the ball up afresh on each call and may return null, so callers test the result. Switching
// the controller off leaves its object active, which is why the tag search can still find the ball
// when StartGame needs it.
PlayerController* GameManager::Ball() const {
  engine::GameObject* ball = engine::GameObject::FindWithTag("Player");
  PlayerController* controller = ball ? ball->GetComponent<PlayerController>() : nullptr;
  if (!controller) engine::Log::Warning("There is no ball tagged 'Player' with a PlayerController in the scene.");
  return controller;
}

void GameManager::HideDragArrow() {
  if (dragArrow) dragArrow->SetActive(false);
}

}  // namespace golf
