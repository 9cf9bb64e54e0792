/*
 * Keeps running totals in the stored preferences, one per key, with the last one used copied to
 * score_. Both AddScore forms go through AddToStored, which reads the total back, adds, stores it
 * and raises an event before it settles the high score. The score and its high score share one
 * key.
 */
#include "services/score_manager.h"

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "services/stored_number.h"

namespace Veltro {

using engine::Log;

void ScoreManager::Awake() { ClaimInstance(); }

void ScoreManager::Start() {
  if (isInstance()) Reset();
}

void ScoreManager::Reset() {
  score_ = 0;
  highScore_ = ReadStoredInt32(kScoreKey);
  hasNewHighScore_ = false;
}

void ScoreManager::AddScore(int amount) { AddToStored(amount, kScoreKey, false); }

void ScoreManager::AddScore(int amount, const std::string& a_playerPref) { AddToStored(amount, a_playerPref, true); }

void ScoreManager::AddToStored(int amount, const std::string& key, bool keyed) {
  // Read before the new total is stored, so the comparison below is with the old total: 30 stored
  // plus 5 compares 35 with 30 and sets the new-best flag.
  if (keyed) highScore_ = GetHighScore(key);
  score_ = ReadStoredInt32(key);
  Log::Warning("Score Inside AddScore " + std::to_string(score_) + " " + std::to_string(amount) + " " +
               std::to_string(highScore_));
  score_ = SaturatingAdd(score_, amount);
  engine::PlayerPrefs().SetString(key, std::to_string(score_));
  if (keyed) ScoreUpdated.Raise(score_, key);
  else ScoreUpdatedOld.Raise(score_);
  if (score_ > highScore_) {
    UpdateHighScore(score_, key);
    hasNewHighScore_ = true;
  } else {
    hasNewHighScore_ = false;
  }
  Log::Warning(std::to_string(ReadStoredInt32(key)) + " Score " + std::to_string(score_));
}

void ScoreManager::AddCounter(int amount, const std::string& key) {
  const int score = score_, highScore = highScore_;
  const bool hasNewHighScore = hasNewHighScore_;
  AddScore(amount, key);
  // The stored total and the events raised by AddScore stand; only the three fields go back.
  score_ = score;
  highScore_ = highScore;
  hasNewHighScore_ = hasNewHighScore;
}

int ScoreManager::GetHighScore(const std::string& a_playerPref) const { return ReadStoredInt32(a_playerPref); }

void ScoreManager::UpdateHighScore(int newHighScore, const std::string& a_playerPref) {
  // An equal or lower score leaves the stored value alone and raises no event.
  if (highScore_ >= newHighScore) return;
  highScore_ = newHighScore;
  Log::Warning("Score Inside UpdateHighScore " + std::to_string(score_) + " " + std::to_string(newHighScore) + " " +
               std::to_string(highScore_));
  engine::PlayerPrefs().SetString(a_playerPref, std::to_string(highScore_));
  HighscoreUpdated.Raise(highScore_);
}

}  // namespace Veltro
