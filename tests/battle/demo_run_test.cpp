// The proving ground run end to end: the committed demo script drives, aims,
// fires and destroys an enemy tank, and the dump shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

TEST(ProvingGroundDemo, DestroysAnEnemyTank) {
  const std::string dump = testing::TempDir() + "proving_ground_dump.json";
  const std::string command = std::string(VELTRO_EXE) + " run proving_ground --headless --seconds 40 --input " +
                              VELTRO_CONTENT + "/scripts/proving_ground_demo.txt --dump " + dump + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ASSERT_EQ(pclose(pipe), 0) << output;

  std::ifstream file(dump);
  const nlohmann::json doc = nlohmann::json::parse(file);
  int finished = 0, enemyKills = -1;
  for (const auto& object : doc["objects"]) {
    const std::string path = object["path"];
    if (path.rfind("/Enemy_Tank_", 0) == 0 && path.find('/', 1) == std::string::npos && object["tag"] == "Finish")
      ++finished;
    for (const auto& c : object["components"])
      if (c["type"] == "Game_Controller_CS") enemyKills = c["enemyKilledCount"];
  }
  EXPECT_GE(finished, 1) << output;
  EXPECT_EQ(enemyKills, finished);
}

}  // namespace
