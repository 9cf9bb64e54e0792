/*
 * Keeps best scores and unlocked achievements in PlayerPrefs, accepting for writes the names given
 * at construction. Scores are stored as decimal text and parsed again on each read, so no score is
 * cached here. Reporting and unlocking work while signed out; loading a score does not. The two UI
 * methods log a summary and then raise a static event, leaving the display to its listeners.
 */
#include "platform/services/local_game_service.h"

#include <charconv>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace engine {
namespace {

const std::string kScorePrefix = "GameService.Score.";
const std::string kAchievementPrefix = "GameService.Achievement.";

// The parse must consume the whole text: "120" gives 120, while an empty string, "12x" or a number
// too large for long long gives nullopt and counts as no score.
std::optional<long long> StoredScore(std::string_view leaderboard) {
  const std::string text = PlayerPrefs().GetString(kScorePrefix + std::string(leaderboard));
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Copying into sets drops duplicate names and fixes the order in which the leaderboard summary
// lists them.
LocalGameService::LocalGameService(std::vector<std::string> leaderboards, std::vector<std::string> achievements)
    : leaderboards_(leaderboards.begin(), leaderboards.end()), achievements_(achievements.begin(), achievements.end()) {}

void LocalGameService::SignIn() {
  if (signedIn_) return;
  // Set before the event, so a listener sees the service as signed in and a nested SignIn returns
  // at once.
  signedIn_ = true;
  Log::Info("Game service: signed in (local).");
  SignedIn.Raise();
}

bool LocalGameService::KnownLeaderboard(std::string_view name, const char* action) const {
  if (leaderboards_.count(name)) return true;
  Log::Warning(std::string("Game service: cannot ") + action + ": no leaderboard named '" + std::string(name) + "'.");
  return false;
}

void LocalGameService::ReportScore(std::string_view leaderboard, long long score) {
  if (!KnownLeaderboard(leaderboard, "report a score")) return;
  // A leaderboard keeps the player's best.
  const auto best = StoredScore(leaderboard);
  // With 120 stored, 90 leaves it alone and 150 replaces it. When nothing readable is stored, the
  // first score is written whatever its value, even a negative one.
  if (!best || score > *best) PlayerPrefs().SetString(kScorePrefix + std::string(leaderboard), std::to_string(score));
  Log::Info("Game service: reported " + std::to_string(score) + " to '" + std::string(leaderboard) + "'.");
}

void LocalGameService::LoadLocalUserScore(std::string_view leaderboard, ScoreLoaded done) {
  const std::string name(leaderboard);
  // Sign-in is tested first, so a signed-out call fails without the unknown-name warning. Either
  // failure still calls done, with nullopt, before returning.
  if (!signedIn_ || !KnownLeaderboard(leaderboard, "load a score")) {
    if (done) done(name, std::nullopt);
    return;
  }
  const auto stored = StoredScore(leaderboard);
  if (done) done(name, stored ? std::optional<LeaderboardScore>(LeaderboardScore{name, *stored}) : std::nullopt);
}

void LocalGameService::UnlockAchievement(std::string_view name) {
  if (!achievements_.count(name)) {
    Log::Warning("Game service: no achievement named '" + std::string(name) + "'.");
    return;
  }
  const std::string key = kAchievementPrefix + std::string(name);
  // A repeated unlock stops here, so it neither writes nor logs again.
  if (PlayerPrefs().GetInt(key) == 1) return;
  PlayerPrefs().SetInt(key, 1);
  Log::Info("Game service: achievement unlocked: " + std::string(name) + ".");
}

// Unlike UnlockAchievement, this reads the key without checking the name against achievements_, so
// an unknown name causes no warning.
bool LocalGameService::IsAchievementUnlocked(std::string_view name) const {
  return PlayerPrefs().GetInt(kAchievementPrefix + std::string(name)) == 1;
}

void LocalGameService::ShowLeaderboardUI() {
  std::string text = "Game service: leaderboards:";
  for (const auto& name : leaderboards_) {
    const auto s = StoredScore(name);
    text += " '" + name + "' " + (s ? std::to_string(*s) : std::string("-"));
  }
  Log::Info(text);
  LeaderboardUIRequested.Raise();
}

void LocalGameService::ShowAchievementsUI() {
  int unlocked = 0;
  for (const auto& name : achievements_) unlocked += IsAchievementUnlocked(name);
  Log::Info("Game service: " + std::to_string(unlocked) + " of " + std::to_string(achievements_.size()) +
            " achievements unlocked.");
  AchievementsUIRequested.Raise();
}

}  // namespace engine
