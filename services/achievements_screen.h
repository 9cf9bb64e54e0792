// AchievementsScreen: the achievements panel of the local game service — every name of the tables,
// the unlocked ones first, a page at a time, each marked unlocked or locked. Opened by
// GameServiceScreens when the service is asked for its achievements view.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace Veltro {

class AchievementsScreen : public engine::Component {
 public:
  int rowsPerPage = 8;
  engine::Ref<engine::Text> summary;  // "1 of 188 unlocked"
  engine::Ref<engine::Text> list;     // one row per line
  engine::Ref<engine::Text> pageText; // "1 / 24"

  static void Reflect(engine::TypeBuilder<AchievementsScreen>& t) {
    t.field("rowsPerPage", &AchievementsScreen::rowsPerPage)
        .field("summary", &AchievementsScreen::summary)
        .field("list", &AchievementsScreen::list)
        .field("pageText", &AchievementsScreen::pageText)
        .message("NextPage", &AchievementsScreen::NextPage)
        .message("PreviousPage", &AchievementsScreen::PreviousPage)
        .message("Refresh", &AchievementsScreen::Refresh);
  }

  struct Row {
    std::string name;
    bool unlocked = false;
  };
  // Every achievement, unlocked first, each group in table order.
  const std::vector<Row>& rows() const { return rows_; }
  int page() const { return page_; }
  int pageCount() const;

  void OnEnable() override;
  // Reads the service again and shows the first page.
  void Refresh();
  void NextPage();
  void PreviousPage();

 private:
  void ShowPage();
  std::vector<Row> rows_;
  int page_ = 0;
};

}  // namespace Veltro
