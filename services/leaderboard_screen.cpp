/*
 * Fills a text with one line per board. Refresh puts a placeholder in each line and asks for one
 * score per board; the answers overwrite their own lines by index and redraw through Show, in
 * whatever order they come.
 */
#include "services/leaderboard_screen.h"

#include "platform/services/game_service.h"

namespace Veltro {

void LeaderboardScreen::Refresh() {
  engine::GameService& service = engine::CurrentGameService();
  lines_.assign(boards.size(), "");
  if (!service.isSignedIn()) {
    lines_.assign(1, "Not signed in to the game service");
    Show();
    return;
  }
  const engine::Ref<LeaderboardScreen> self = this;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    lines_[i] = boards[i] + ": ...";
    service.LoadLocalUserScore(boards[i], [self, i](const std::string& name, std::optional<engine::LeaderboardScore> score) {
      // The index is checked again because a later Refresh may have shrunk lines_ to the single
      // signed-out line.
      if (!self || i >= self->lines_.size()) return;
      self->lines_[i] = name + ": " + (score ? std::to_string(score->value) : std::string("no score yet"));
      self->Show();
    });
  }
  Show();
}

void LeaderboardScreen::Show() {
  if (!list) return;
  std::string text;
  for (const auto& line : lines_) text += line + "\n";
  list->text = text;
}

}  // namespace Veltro
