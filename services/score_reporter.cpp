/*
 * Moves a score between the stored preferences and the game service. Signing in requests the
 * player's entry, and the answer overwrites the stored score; the end of a battle reads the stored
 * text, checks that it is a whole number and sends it to the board. Both directions start from
 * events joined in OnEnable and left in OnDisable, and the disable flag keeps either from
 * starting.
 */
#include "services/score_reporter.h"

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "services/battle_state_event.h"
#include "services/stored_number.h"

namespace Veltro {

using engine::Log;

namespace {

// Names for the log; the return after the switch serves a value outside the listed cases.
const char* StateName(GameState s) {
  switch (s) {
    case GameState::Prepare: return "Prepare";
    case GameState::Playing: return "Playing";
    case GameState::Paused: return "Paused";
    case GameState::PreGameOver: return "PreGameOver";
    case GameState::GameOver: return "GameOver";
    case GameState::Halt: return "Halt";
  }
  return "Unknown";
}

}  // namespace

void ScoreReporter::Awake() {
  // Both the keeper and a duplicate about to go make sure the keys exist.
  InitialiseKeys();
  ClaimInstance();
}

void ScoreReporter::InitialiseKeys() {
  engine::Prefs& prefs = engine::PlayerPrefs();
  if (prefs.GetString(kScoreKey).empty()) prefs.SetString(kScoreKey, "0");
  else if (prefs.GetString(kLevelKey).empty()) prefs.SetString(kLevelKey, "0");
}

void ScoreReporter::OnEnable() {
  // A duplicate on its way out must not listen, or one battle would be reported twice.
  if (!isInstance()) return;
  engine::Ref<ScoreReporter> self = this;
  stateToken_ = BattleGameStateChanged.Add([self](GameState now, GameState before) {
    if (ScoreReporter* live = self.get()) live->OnGameStateChanged(now, before);
  });
  signInToken_ = engine::GameService::SignedIn.Add([self] {
    if (ScoreReporter* live = self.get()) live->OnUserAuthenticated();
  });
}

void ScoreReporter::OnDisable() {
  if (stateToken_) BattleGameStateChanged.Remove(stateToken_);
  if (signInToken_) engine::GameService::SignedIn.Remove(signInToken_);
  // Emptied tokens let a second OnDisable, or one after an OnEnable that returned early, skip the
  // removal.
  stateToken_ = {};
  signInToken_ = {};
}

void ScoreReporter::OnGameStateChanged(GameState newState, GameState oldState) {
  Log::Warning(std::string(" oldState ") + StateName(oldState));
  Log::Warning(std::string(" newState ") + StateName(newState));
  if (disable) return;
  // Halt and GameOver both go on to the report below; the other states leave here.
  if (newState == GameState::Halt) Log::Info(" GameOver()  Halt ScoreReplorter ");
  else if (newState == GameState::GameOver) Log::Info(" GameOver() ScoreReplorter ");
  else return;
  const std::string stored = engine::PlayerPrefs().GetString(kScoreKey);
  const auto score = ParseInt64(stored);
  if (!score) {
    // Someone wrote something else under our key: keep it, report nothing.
    Log::Warning("Stored 'score' is not a whole number (\"" + stored.substr(0, 40) + "\"); no score reported.");
    return;
  }
  Log::Info(std::to_string(*score) + " " + leaderboardName);
  ReportScore(*score, leaderboardName);
}

void ScoreReporter::ReportScore(long long score, const std::string& leaderboard) {
  Log::Warning("Inside REPORT SCORE " + std::to_string(score) + " " + leaderboard);
  engine::CurrentGameService().ReportScore(leaderboard, score);
}

void ScoreReporter::OnUserAuthenticated() {
  if (disable) return;
  engine::Ref<ScoreReporter> self = this;
  // The callback holds a Ref and checks it, because the answer may arrive after this object is
  // gone.
  engine::CurrentGameService().LoadLocalUserScore(
      leaderboardName, [self](const std::string& name, std::optional<engine::LeaderboardScore> score) {
        if (ScoreReporter* live = self.get()) live->OnLeaderboardScoreLoaded(name, score);
      });
}

void ScoreReporter::OnLeaderboardScoreLoaded(const std::string&, const std::optional<engine::LeaderboardScore>& score) {
  // An answer without a score leaves the stored one untouched.
  if (score) engine::PlayerPrefs().SetString(kScoreKey, std::to_string(score->value));
}

}  // namespace Veltro
