// LocalGameService: the game service kept on this device. Leaderboard best
// scores and unlocked achievements live in the stored preferences, under
// "GameService.Score.<name>" and "GameService.Achievement.<name>". Its views are
// the game's own screens, which open when it raises the two events below.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/services/game_service.h"

namespace engine {

class LocalGameService : public GameService {
 public:
  LocalGameService(std::vector<std::string> leaderboards, std::vector<std::string> achievements);

  static inline Event<> LeaderboardUIRequested;
  static inline Event<> AchievementsUIRequested;

  void SignIn() override;
  bool isSignedIn() const override { return signedIn_; }
  void ReportScore(std::string_view leaderboard, long long score) override;
  void LoadLocalUserScore(std::string_view leaderboard, ScoreLoaded done) override;
  void UnlockAchievement(std::string_view name) override;
  bool IsAchievementUnlocked(std::string_view name) const override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

 private:
  bool KnownLeaderboard(std::string_view name, const char* action) const;
  std::set<std::string, std::less<>> leaderboards_;
  std::set<std::string, std::less<>> achievements_;
  bool signedIn_ = false;
};

}  // namespace engine
