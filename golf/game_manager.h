// GameManager: runs the golf-shot game. It holds every tuning value the other
// golf components read through Instance(), owns the play state and raises
// GameStateChanged, and keeps the falling effect drifting with the wind.
#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "services/game_state.h"

namespace golf {

class PlayerController;

class GameManager : public engine::Component {
 public:
  int targetFrameRate = 30;
  int len = 10000;
  float width = 100;
  int levelComplicated = 10;
  float minSlope = -5, maxSlope = 5;
  float holeWidth = 2, holeHeight = 3;
  int complicatedOfHole = 5;
  float startPointSize = 5;
  std::shared_ptr<engine::Material> spriteMaterial;
  engine::Ref<engine::GameObject> holeCheckPoint;
  float checkPointBelow = 0;
  engine::Color isNotMoving, isMoving;
  float force = 200;
  float checkRate = 0.2f;
  engine::Ref<engine::GameObject> dragArrow, targetArrow, inviArrow, targetInArrow;
  engine::Ref<engine::Transform> checkGround;
  float checkGroundRadius = 0.1f;
  int groundLayer = 0;
  float friction = 0.03f, bounciness = 0.2f;
  int numberOfStroke = 5;
  int strokeAdd = 3;
  float minWindForce = 0, maxWindForce = 0;
  float windForce = 0;
  float bodyXscale = 0.2f;
  float smoothTime = 2;
  float distanceBottoCam = 15;
  float minFallingSpeed = -20, maxFallingSpeed = 5;
  float ratioWithWindForce = 1;
  engine::Ref<PlayerController> playerController;
  engine::Ref<engine::ParticleSystem> fallingEffect;

  // (new state, old state); the golf game's own event.
  static inline engine::Event<Veltro::GameState, Veltro::GameState> GameStateChanged;
  // Set by a restart so that the next scene start skips the start screen.
  static inline bool isRestart = false;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

  // The newest manager of the scene, or null.
  static GameManager* Instance() { return instance_.get(); }

  Veltro::GameState GameState() const { return gameState_; }
  void SetGameState(Veltro::GameState state);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PrepareGame();
  void StartGame();
  void GameOver();
  // Reloads the scene after delay; a press while that reload is pending does nothing.
  void RestartGame(float delay);

 private:
  PlayerController* Ball() const;
  void HideDragArrow();
  engine::Routine ReloadAfter(float delay);

  static inline engine::Ref<GameManager> instance_;
  Veltro::GameState gameState_ = Veltro::GameState::Prepare;
  float curWindForce = 0;
  bool reloadPending_ = false;  // the scene goes with this manager, so nothing clears it
  engine::EventToken diedToken_;
};

}  // namespace golf
