// The battle scene run end to end with nobody at the controls: it ends in a
// mission result, and the dump's counts agree with the losses in its log.
// The seed comes from VELTRO_BATTLE_SEED (bench/battle_seeds.sh runs five).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_veltro.h"
#include "tests/support/temp_path.h"

namespace {

using Json = nlohmann::json;

struct Slot {
  int relationship = 0;
  int killCount = 1;
  int scoreKilled = 0;
  int lossesLogged = 0;
};

std::string Seed() {
  const char* seed = std::getenv("VELTRO_BATTLE_SEED");
  return seed && *seed ? seed : "1";
}

TEST(BattleSeed, EndsWithAResultAndConsistentCounts) {
  const std::string dumpPath = testsupport::TempPath("battle_seed_" + Seed() + ".json").string();
  const testsupport::VeltroRun run =
      testsupport::RunVeltro("run battle --headless --seconds 900 --seed " + Seed() + " --dump " + dumpPath);
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream file(dumpPath);
  const Json dump = Json::parse(file);

  std::map<std::string, Slot> slots;
  int friendKilled = -1, enemyKilled = -1, goal = -1;
  std::string result;
  for (const Json& object : dump["objects"])
    for (const Json& c : object["components"]) {
      if (c["type"] == "Spawner_CS")
        slots[object["name"]] = {c["relationship"].get<int>(), c["killCount"].get<int>(), c["scoreKilled"].get<int>(), 0};
      if (c["type"] == "Game_Controller_CS") {
        friendKilled = c["friendKilledCount"];
        enemyKilled = c["enemyKilledCount"];
        goal = c["requiredKillCount"];
      }
      if (object["path"] == "/Canvas_Texts/Large_Text" && c["type"] == "Text") result = c["text"];
    }
  ASSERT_FALSE(slots.empty());

  // Kill points each team lost, rebuilt from the log.
  int lost[2] = {0, 0};
  int outcomes = 0;
  const std::regex loss(R"((\S+) lost its tank at .*)");
  const std::regex out(R"(\S+ takes \S+ \(team (\d), worth (\d+)\) out of play\.)");
  const std::regex score(R"(\S+: team (\d) scores (\d+) pt\.)");
  std::smatch m;
  for (const Json& line : dump["log"]) {
    const std::string text = line["text"];
    if (text == "Victory" || text == "Defeat") ++outcomes;
    if (std::regex_match(text, m, loss)) {
      ASSERT_TRUE(slots.count(m[1])) << text;
      Slot& slot = slots[m[1]];
      ++slot.lossesLogged;
      if (slot.relationship == 0 || slot.relationship == 1) lost[slot.relationship] += slot.killCount;
    } else if (std::regex_match(text, m, out)) {
      // Taken out by a zone: a loss of its spawner, but no kill points.
      lost[std::stoi(m[1])] -= std::stoi(m[2]);
    } else if (std::regex_match(text, m, score)) {
      // The scoring team's opponents lose the bonus.
      lost[1 - std::stoi(m[1])] += std::stoi(m[2]);
    }
  }
  EXPECT_EQ(outcomes, 1) << run.output;
  EXPECT_TRUE(result == "Mission Clear" || result == "Mission Failed") << result;
  ASSERT_GT(goal, 0);
  EXPECT_EQ(result == "Mission Clear", enemyKilled >= goal && friendKilled < goal);
  for (const auto& [name, slot] : slots) EXPECT_EQ(slot.scoreKilled, slot.lossesLogged) << name;
  EXPECT_EQ(friendKilled, lost[0]);
  EXPECT_EQ(enemyKilled, lost[1]);
}

}  // namespace
