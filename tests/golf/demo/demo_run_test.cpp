// Runs the veltro binary on the golf demo script, as a player would from the
// command line, and reads the end of the game from the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "services/game_state.h"
#include "tests/support/run_veltro.h"
#include "tests/support/source_root.h"
#include "tests/support/temp_path.h"

namespace {

using Json = nlohmann::json;

// The fields of the first component of this type in the dump.
Json ComponentOf(const Json& dump, const std::string& type) {
  for (const Json& o : dump["objects"])
    for (const Json& c : o["components"])
      if (c["type"] == type) return c;
  return Json();
}

class GolfDemoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::TempPath("golf_demo");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Json Run() {
    const std::string dump = (dir_ / "dump.json").string();
    const testsupport::VeltroRun run = testsupport::RunVeltro(
        "run golf --headless --seconds 30 --input '" + testsupport::SourceRoot() + "/content/scripts/golf_demo.txt' --prefs '" +
        (dir_ / "prefs.sqlite").string() + "' --dump '" + dump + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    return Json::parse(in, nullptr, false);
  }

  std::filesystem::path dir_;
};

TEST_F(GolfDemoRun, PlaysFromTheStartScreenToGameOverAndKeepsTheTotal) {
  const Json first = Run();
  ASSERT_FALSE(first.is_discarded());
  EXPECT_EQ(ComponentOf(first, "GameManager")["gameState"], int(Veltro::GameState::GameOver));
  EXPECT_EQ(ComponentOf(first, "PlayerController")["hitcount"], 0);
  EXPECT_EQ(ComponentOf(first, "ScoreManager")["Score"], 1);
  EXPECT_EQ(ComponentOf(first, "ScoreManager")["HighScore"], 1);

  // A second run on the same preferences goes on counting.
  const Json second = Run();
  ASSERT_FALSE(second.is_discarded());
  EXPECT_EQ(ComponentOf(second, "ScoreManager")["Score"], 2);
  EXPECT_EQ(ComponentOf(second, "ScoreManager")["HighScore"], 2);
}

}  // namespace
