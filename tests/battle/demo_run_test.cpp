// The proving ground run end to end: the committed demo script drives, aims,
// fires and destroys an enemy tank, and the dump shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_veltro.h"

namespace {

TEST(ProvingGroundDemo, DestroysAnEnemyTank) {
  const std::string dump = testing::TempDir() + "proving_ground_dump.json";
  const testsupport::VeltroRun run = testsupport::RunVeltro("run proving_ground --headless --seconds 40 --input " +
                                                            std::string(VELTRO_CONTENT) +
                                                            "/scripts/proving_ground_demo.txt --dump " + dump);
  ASSERT_EQ(run.status, 0) << run.output;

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
  EXPECT_GE(finished, 1) << run.output;
  EXPECT_EQ(enemyKills, finished);
}

}  // namespace
