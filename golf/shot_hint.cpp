/*
 * Updates the hint each frame, showing it only when a game is on, no stroke is spent and the
 * stored total is 0.
 */
#include "golf/shot_hint.h"

#include "golf/game_manager.h"
#include "golf/player_controller.h"
#include "services/score_manager.h"

namespace golf {

void ShotHint::Update() {
  if (!hint) return;
  const GameManager* gm = GameManager::Instance();
  const PlayerController* ball = gm ? gm->playerController.get() : nullptr;
  const Veltro::ScoreManager* keeper = Veltro::ScoreManager::Instance();
  // A non-null ball implies a non-null gm, so this order keeps the later gm reads valid.
  const bool show = ball && keeper && gm->GameState() == Veltro::GameState::Playing &&
                    ball->hitcount == gm->numberOfStroke &&
                    keeper->GetHighScore(Veltro::ScoreManager::kScoreKey) == 0;
  if (hint->activeSelf() != show) hint->SetActive(show);
}

}  // namespace golf
