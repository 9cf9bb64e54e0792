/*
 * Pages through a snapshot of the achievements. Refresh reads the names and their unlocked state,
 * moves the unlocked ones to the front and returns to the first page; NextPage and PreviousPage
 * only move page_ within that snapshot, and ShowPage writes the text. An unlock made meanwhile
 * shows after the next Refresh, which enabling also runs.
 */
#include "services/achievements_screen.h"

#include <algorithm>

#include "platform/services/game_service.h"
#include "services/achievement_names.h"

namespace Veltro {

// Rounds up: 188 rows at 8 a page give (188 + 7) / 8 = 24. An empty list still counts as one page,
// so page_ 0 stays in range, and a rowsPerPage below 1 is taken as 1 to avoid dividing by zero.
int AchievementsScreen::pageCount() const {
  const int per = std::max(1, rowsPerPage);
  return std::max(1, (int(rows_.size()) + per - 1) / per);
}

void AchievementsScreen::OnEnable() { Refresh(); }

void AchievementsScreen::Refresh() {
  const engine::GameService& service = engine::CurrentGameService();
  rows_.clear();
  for (const std::string& name : AllAchievementNames())
    if (!name.empty()) rows_.push_back({name, service.IsAchievementUnlocked(name)});
  std::stable_partition(rows_.begin(), rows_.end(), [](const Row& r) { return r.unlocked; });
  page_ = 0;
  if (summary) {
    const auto unlocked = std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.unlocked; });
    summary->text = std::to_string(unlocked) + " of " + std::to_string(rows_.size()) + " unlocked";
  }
  ShowPage();
}

void AchievementsScreen::NextPage() {
  page_ = std::min(page_ + 1, pageCount() - 1);
  ShowPage();
}

void AchievementsScreen::PreviousPage() {
  page_ = std::max(page_ - 1, 0);
  ShowPage();
}

void AchievementsScreen::ShowPage() {
  const int per = std::max(1, rowsPerPage);
  if (list) {
    std::string text;
    // The last page may be short: with 188 rows, page_ 23 runs from 184 up to 188, not 192.
    for (int i = page_ * per; i < std::min(int(rows_.size()), (page_ + 1) * per); ++i)
      text += rows_[i].name + (rows_[i].unlocked ? "  -  UNLOCKED\n" : "  -  locked\n");
    list->text = text;
  }
  if (pageText) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
}

}  // namespace Veltro
