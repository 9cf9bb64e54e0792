// The online game service the player services talk to: sign-in, leaderboards
// and achievements by name. The process has one; the local implementation
// keeps everything in the stored preferences.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace engine {

struct LeaderboardScore {
  std::string leaderboard;
  long long value = 0;
};

class GameService {
 public:
  using ScoreLoaded = std::function<void(const std::string& leaderboard, std::optional<LeaderboardScore> score)>;

  virtual ~GameService() = default;

  // Raised once the user has signed in.
  static inline Event<> SignedIn;

  virtual void SignIn() = 0;
  virtual bool isSignedIn() const = 0;
  // Unknown names (the empty one included) are refused with a log line, never an error.
  virtual void ReportScore(std::string_view leaderboard, long long score) = 0;
  // Calls done at once without a score when not signed in or the leaderboard is unknown.
  virtual void LoadLocalUserScore(std::string_view leaderboard, ScoreLoaded done) = 0;
  virtual void UnlockAchievement(std::string_view name) = 0;
  virtual bool IsAchievementUnlocked(std::string_view name) const = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
};

// The process's service (a LocalGameService with no names until the game sets one).
GameService& CurrentGameService();
void SetGameService(std::unique_ptr<GameService> service);

}  // namespace engine
