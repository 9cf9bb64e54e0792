// ScoreManager: the process-wide score keeper. Scores are running totals in the
// stored preferences ("WordsFound" for the golf game); the golf screen shows them.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

class ScoreManager : public Service<ScoreManager> {
 public:
  static constexpr const char* kScoreKey = "WordsFound";

  // (new score, preference key) from the keyed AddScore.
  static inline engine::Event<int, std::string> ScoreUpdated;
  // (new score) from the unkeyed AddScore.
  static inline engine::Event<int> ScoreUpdatedOld;
  static inline engine::Event<int> HighscoreUpdated;

  static void Reflect(engine::TypeBuilder<ScoreManager>& t) {
    t.field("Score", &ScoreManager::score_)
        .field("HighScore", &ScoreManager::highScore_)
        .field("HasNewHighScore", &ScoreManager::hasNewHighScore_);
  }

  int Score() const { return score_; }
  int HighScore() const { return highScore_; }
  bool HasNewHighScore() const { return hasNewHighScore_; }

  void Awake() override;
  void Start() override;

  void Reset();
  void AddScore(int amount);
  void AddScore(int amount, const std::string& a_playerPref);
  int GetHighScore(const std::string& a_playerPref) const;
  void UpdateHighScore(int newHighScore, const std::string& a_playerPref);
  void UpdateHighScoreOld(int newHighScore) { UpdateHighScore(newHighScore, kScoreKey); }

  // A keyed counter (enemy tanks destroyed, ...) through the keyed AddScore, so the achievement
  // unlocker hears it, with Score, HighScore and the new-best flag put back afterwards: they are
  // the golf game's numbers, which its screens show.
  void AddCounter(int amount, const std::string& key);

 private:
  // Both AddScore forms: read the stored total back, add, store, announce.
  void AddToStored(int amount, const std::string& key, bool keyed);

  int score_ = 0;
  int highScore_ = 0;
  bool hasNewHighScore_ = false;
};

}  // namespace Veltro
