// Fixture for the golf scenario tests: a fresh engine with the headless
// platform systems, the golf scene loaded from content/, 30 frames a second,
// and helpers that drag the pointer the way a player shoots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/math/vector2.h"

namespace golf {
class GameManager;
class PlayerController;
class GroundPiece;
class CameraFollow;
}  // namespace golf

namespace golftest {

// Calm and without air drag, so a shot flies the way a throw is computed.
void StillGolfAir();
// The pull (release minus press, screen pixels) that throws the ball at 60 degrees into this
// piece's hole.
engine::Vector2 PullIntoHole(const golf::GroundPiece& piece);

class GolfScene : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the golf scene and runs its first frame.
  void Load(std::uint64_t seed = 1);
  void Frames(int n);
  // Frames until the condition holds or the seconds of game time run out; true when it held.
  bool RunUntil(const std::function<bool()>& condition, double seconds);

  // A press at `from`, moved to `to` over a few frames, then released (screen pixels).
  void Drag(engine::Vector2 from, engine::Vector2 to);
  void Tap(engine::Vector2 at);
  // Presses the scene's play button (and, at game over, the restart button in its place).
  void PressPlay();
  // Runs until a shot is possible: the ball rests, the camera stands, the ball is out of any hole.
  bool WaitForShot(double seconds = 8);
  // Calm and without air drag, so a shot flies the way a throw is computed.
  void StillAir();
  // A drag that throws the ball at 60 degrees so it drops into the current piece's hole.
  void ShootIntoHole(int pieceIndex);

  golf::GameManager& manager();
  golf::PlayerController& ball();
  golf::GroundPiece& piece(int index);
  golf::CameraFollow& follow();
  engine::Vector3 ballPosition();

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace golftest
