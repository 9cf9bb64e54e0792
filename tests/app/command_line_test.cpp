// The veltro command line: parsing, and whole runs of the executable with
// their exit status, their one-line errors and repeatable dumps.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "tests/support/run_veltro.h"
#include "tests/support/source_root.h"
#include "tests/support/temp_path.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunVeltro;
using testsupport::VeltroRun;

// The options are given together, so this also shows that none of them swallows its neighbour's
// value. The parser returns a variant, and the null check must stop the test before the pointer is
// used.
TEST(CommandLineTest, ParsesEveryRunOption) {
  const auto c = app::ParseCommandLine({"run", "golf", "--headless", "--real-time", "--fps", "30", "--seconds", "2.5", "--frames",
                                        "10", "--seed", "7", "--input", "in.txt", "--dump", "d.json", "--log", "l.txt",
                                        "--prefs", ":memory:", "--screen", "800x600", "--platform", "android"});
  const auto* o = std::get_if<app::RunOptions>(&c);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->scene, "golf");
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->realTime);
  EXPECT_EQ(*o->fps, 30);
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(*o->frames, 10);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->input, "in.txt");
  EXPECT_EQ(o->screenWidth, 800);
  EXPECT_EQ(o->screenHeight, 600);
  EXPECT_EQ(o->platform, engine::RuntimePlatform::Android);
}

// Covers the three roles in a table, then one joining run that mixes versus options with ordinary
// run options.
TEST(CommandLineTest, ParsesTheVersusRolesWithTheRunOptions) {
  using Role = app::VersusOptions::Role;
  struct Case {
    std::vector<std::string> args;
    Role role;
    std::string host;
    int port;
    bool dedicated;
  };
  // Without a port the expected value is 7777. A join address may carry its own after a colon, so
  // "phone.local:9000" splits into host and port, and hosting accepts port 0 as given.
  const Case cases[] = {
      {{"versus", "--host"}, Role::Host, "", 7777, false},
      {{"versus", "--host", "--port", "0", "--dedicated"}, Role::Host, "", 0, true},
      {{"versus", "--join", "192.168.1.4"}, Role::Join, "192.168.1.4", 7777, false},
      {{"versus", "--join", "phone.local:9000"}, Role::Join, "phone.local", 9000, false},
      {{"versus", "--find"}, Role::Find, "", 7777, false},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseCommandLine(c.args);
    const auto* o = std::get_if<app::VersusOptions>(&parsed);
    ASSERT_NE(o, nullptr) << c.args.back();
    EXPECT_EQ(o->role, c.role) << c.args.back();
    EXPECT_EQ(o->joinHost, c.host);
    EXPECT_EQ(o->port, c.port);
    EXPECT_EQ(o->dedicated, c.dedicated);
    // The command supplies the scene itself; no argument names it.
    EXPECT_EQ(o->run.scene, "versus");
  }
  // Run options land in the nested run member, while the network simulation text is kept unparsed
  // at this stage.
  const auto parsed = app::ParseCommandLine({"versus", "--join", "h", "--headless", "--seconds", "3", "--dump", "d.json",
                                             "--seed", "4", "--net-sim", "100ms,20ms,5%"});
  const auto* o = std::get_if<app::VersusOptions>(&parsed);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->run.headless);
  EXPECT_DOUBLE_EQ(*o->run.seconds, 3);
  EXPECT_EQ(o->run.dump, "d.json");
  EXPECT_EQ(o->run.seed, 4u);
  EXPECT_EQ(o->netSim, "100ms,20ms,5%");
}

// Each row breaks one rule: a missing value, a zero or negative amount, a size without a height,
// an unknown word, a second scene, no role or two roles, a hosting option on a joining run, or a
// port above 65535. Each must come back as the error alternative of the variant rather than as
// options.
TEST(CommandLineTest, BadArgumentsAreOneClearError) {
  const std::vector<std::vector<std::string>> bad = {
      {"run"}, {"run", "x", "--fps"}, {"run", "x", "--fps", "0"}, {"run", "x", "--seconds", "-1"},
      {"run", "x", "--screen", "800"}, {"run", "x", "--platform", "amiga"}, {"run", "x", "--bogus"},
      {"run", "x", "y"}, {"fly"}, {"versus"}, {"versus", "--join", "h:99999"},
      {"versus", "--host", "--join", "h"}, {"versus", "--join", "h", "--dedicated"}, {"versus", "--join", "h", "--port", "1"},
      {"versus", "--host", "--port", "70000"}, {"versus", "--host", "--net-sim"}, {"versus", "--find", "--seconds", "0"}};
  for (const auto& args : bad) {
    const auto c = app::ParseCommandLine(args);
    EXPECT_TRUE(std::holds_alternative<app::CommandLineError>(c)) << args.back();
  }
}

// Runs the executable twice with the same seed and compares the dumps byte for byte. Preferences
// in memory keep the first run from leaving anything stored for the second.
TEST(VeltroRunTest, SameSeedGivesTheSameDump) {
  const auto a = testsupport::TempPath("app_test_a.json"), b = testsupport::TempPath("app_test_b.json");
  for (const auto& p : {a, b}) {
    const VeltroRun r = RunVeltro("run sample --headless --seconds 5 --seed 1 --prefs :memory: --dump " + p.string());
    // Five seconds of game time in 300 frames means a headless run steps at 60 frames per second
    // when no rate is given.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("veltro: sample: 5.00 s game time, 300 frames"), std::string::npos) << r.output;
  }
  const std::string dumpA = ReadFile(a);
  EXPECT_EQ(dumpA, ReadFile(b));
  for (const auto& p : {a, b}) std::filesystem::remove(p);
  // Equal dumps could both be empty of results, so this also requires that the sample scene did
  // its work.
  EXPECT_NE(dumpA.find("\"harvested\": 3"), std::string::npos);
}

// Each case must fail with the expected message and print nothing else.
TEST(VeltroRunTest, BadRunsSayWhatIsWrongOnceAndExitNonZero) {
  struct Case {
    std::string args;
    std::string message;
  };
  const std::string fixtures = VELTRO_FIXTURES;
  // A windowed run on a machine without a display says so instead of failing obscurely.
  unsetenv("DISPLAY");
  // Both variables must go, since either could lead the last case to a display. They stay unset
  // for later tests in this process.
  unsetenv("WAYLAND_DISPLAY");
  // Messages are matched as parts of the output, so fixture cases need not spell out the directory
  // before the file name. 1e400 is refused because a double ends near 1.8e308.
  const Case cases[] = {
      {"run sample --headless --frobnicate", "unknown option '--frobnicate'"},
      {"run no_such_scene --headless", "Scene 'no_such_scene' is neither a registered scene nor an existing file."},
      {"run " + fixtures + "/broken_reference.json --headless",
       "broken_reference.json: /Holder: Gardener.seedTemplate: no template named 'Nowhere'"},
      {"run " + fixtures + "/wrong_type.json --headless",
       "wrong_type.json: /Orchard: Gardener.maxSeeds: expected an integer, got a string"},
      {"run " + fixtures + "/number_out_of_range.json --headless",
       "number_out_of_range.json: /Rock: position[0]: the number 1e400 is out of range"},
      {"run " + fixtures + "/float_for_integer.json --headless",
       "float_for_integer.json: /Orchard: Gardener.maxSeeds: integer out of range"},
      {"run " + fixtures + "/terrain_not_finite.json --headless",
       "terrain_not_finite.json: /Ground: TerrainCollider.heights[3]: expected a finite number"},
      {"run " + fixtures + "/template_cycle.json --headless", "cycle: cycle_a.json → cycle_b.json → cycle_a.json"},
      {"run " + fixtures + "/template_name_not_text.json --headless",
       "numbered_template.json: /: name: expected a string, got an integer"},
      {"run sample --headless --input /no/such/script.txt", "/no/such/script.txt"},
      {"run sample", "veltro: no display (set DISPLAY or use --headless)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const VeltroRun r = RunVeltro(c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // Exactly one line break in the whole output means the error was neither repeated by an outer
    // layer nor followed by further messages.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
  }
}

// A damaged preferences file is no reason to refuse to play: the run succeeds with a message.
TEST(VeltroRunTest, UnreadablePreferencesAreReportedAndLeftAlone) {
  const auto path = testsupport::TempPath("app_test_prefs.sqlite");
  { std::ofstream(path) << "this is not a database"; }
  const VeltroRun r = RunVeltro("run sample --headless --seconds 1 --prefs " + path.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Preferences could not be read"), std::string::npos) << r.output;
  // The same text must still be there, which shows that the run did not replace the file with a
  // new database.
  EXPECT_EQ(ReadFile(path), "this is not a database");
}

// Blocks saving with a second database connection, then checks both the exit status and how often
// the fault is reported.
TEST(VeltroRunTest, AScoreThatCannotBeSavedIsReportedAndTheRunFails) {
  const auto path = testsupport::TempPath("app_test_locked.sqlite");
  std::filesystem::remove(path);
  // This unlocked run creates the preferences file, so the locked run later meets an existing
  // database and only its writing is blocked.
  ASSERT_EQ(RunVeltro("run sample --headless --seconds 1 --prefs " + path.string()).status, 0);
  // Another program holds the file's write lock for the whole run (reading stays
  // possible); the golf demo scores holes.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and leave
  // the file free.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const VeltroRun r = RunVeltro("run golf --headless --seconds 27 --seed 1 --input " + testsupport::SourceRoot() +
                                "/content/scripts/golf_demo.txt --prefs " + path.string());
  // The lock is released before any check, because a failing ASSERT leaves the test and would skip
  // the cleanup.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_NE(r.status, 0) << r.output;
  const std::string fault = "preferences could not be saved: database is locked";
  const auto first = r.output.find(fault);
  ASSERT_NE(first, std::string::npos) << r.output;
  // The search starts just past the first occurrence and includes the log tag, so it finds only a
  // second warning. The same words without the tag, as in a closing error, are allowed.
  EXPECT_EQ(r.output.find("[warning] " + fault, first + 1), std::string::npos) << "once: " << r.output;
  EXPECT_NE(r.output.find("Changes to the preferences could not be saved"), std::string::npos) << r.output;
}

}  // namespace
