// A scripted golf run in a window under Xvfb ends in the same state as its headless twin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowedTwin : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("veltro_twin_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The same run both ways: fixed frame time, seed and script.
  std::string Run(bool headless, const std::string& dump) const {
    return std::string(VELTRO_EXE) + " run golf --fps 60 --seconds 4 --seed 3 --prefs :memory: --input " +
           VELTRO_SOURCE_DIR "/content/scripts/golf_demo.txt --dump '" + (dir_ / dump).string() + "'" +
           (headless ? " --headless" : "");
  }
  fs::path dir_;
};

TEST_F(WindowedTwin, ScriptedGolfEndsLikeTheHeadlessRun) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string err = (dir_ / "window.err").string();
  const int windowed = std::system(("ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' " + Run(false, "w.json") +
                                    " > /dev/null 2> '" + err + "'").c_str());
  if (windowed != 0) {
    const std::string why = ReadWhole(err);
    // No X server, no display or no OpenGL here: nothing to compare, not a fault of the game.
    for (const char* cause : {"xvfb-run:", "Xvfb", "no display", "cannot open a window", "no OpenGL"})
      if (why.find(cause) != std::string::npos) GTEST_SKIP() << "no windowed run possible: " << why;
    FAIL() << "the windowed run failed: " << why;
  }
  ASSERT_EQ(std::system((Run(true, "h.json") + " > /dev/null 2>&1").c_str()), 0);

  const auto window = nlohmann::json::parse(ReadWhole(dir_ / "w.json"));
  const auto headless = nlohmann::json::parse(ReadWhole(dir_ / "h.json"));
  EXPECT_EQ(window["frame"], headless["frame"]);
  EXPECT_EQ(window["time"], headless["time"]);
  ASSERT_EQ(window["objects"].size(), headless["objects"].size());
  for (std::size_t i = 0; i < headless["objects"].size(); ++i)
    EXPECT_EQ(window["objects"][i], headless["objects"][i]) << headless["objects"][i]["path"];
}

}  // namespace
