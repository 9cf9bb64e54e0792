// Volume levels set on the menu's sliders last into the next run: the battle's options screen,
// which reads the mixer at its set-up, shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/run_veltro.h"
#include "tests/support/temp_path.h"

namespace {

using testsupport::RunVeltro;

// Every slider's value in a dump, by object path.
std::map<std::string, float> SliderValues(const std::string& dumpFile) {
  std::map<std::string, float> values;
  const auto dump = nlohmann::json::parse(testsupport::ReadFile(dumpFile), nullptr, false);
  if (dump.is_discarded()) return values;
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "Slider") values[o["path"].get<std::string>()] = c["value"].get<float>();
  return values;
}

TEST(VolumeLevels, AMenuSliderDraggedByItsKnobIsHeardInTheNextRunsBattle) {
  const auto dir = testsupport::TempPath("volume_levels");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string prefs = (dir / "prefs.sqlite").string(), script = (dir / "input.txt").string();
  // SETTINGS, then the master slider's knob at its right end (0 dB), taken by its outer half and
  // dragged to the middle of the bar (-20 dB).
  std::ofstream(script) << "0.5 touch 532 130\n0.6 release\n1.0 touch 950 390\n1.1 move 870 390\n"
                           "1.2 move 790 390\n1.3 release\n";
  const auto menu = RunVeltro("run menu --headless --seconds 2 --prefs " + prefs + " --input " + script + " --dump " +
                              (dir / "menu.json").string());
  ASSERT_EQ(menu.status, 0) << menu.output;
  EXPECT_FLOAT_EQ(SliderValues((dir / "menu.json").string())["/Canvas/Settings/MasterSlider"], -20);

  const auto battle =
      RunVeltro("run battle --headless --seconds 0.5 --prefs " + prefs + " --dump " + (dir / "battle.json").string());
  ASSERT_EQ(battle.status, 0) << battle.output;
  auto sliders = SliderValues((dir / "battle.json").string());
  EXPECT_FLOAT_EQ(sliders["/Pause_Canvas/Master_Slider"], -20);
  EXPECT_FLOAT_EQ(sliders["/Pause_Canvas/SE_Slider"], 0) << "never set: the mixer's own level";

  // The next menu starts there too, and a run without the file plays at the default.
  ASSERT_EQ(RunVeltro("run menu --headless --seconds 0.2 --prefs " + prefs + " --dump " + (dir / "menu2.json").string()).status, 0);
  EXPECT_FLOAT_EQ(SliderValues((dir / "menu2.json").string())["/Canvas/Settings/MasterSlider"], -20);
  ASSERT_EQ(RunVeltro("run battle --headless --seconds 0.2 --prefs :memory: --dump " + (dir / "fresh.json").string()).status, 0);
  EXPECT_FLOAT_EQ(SliderValues((dir / "fresh.json").string())["/Pause_Canvas/Master_Slider"], 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
