// Fixed, seeded runs of the battle, the proving ground and golf must end in
// the same dump, byte for byte, as the digests kept beside this file. A change
// of behaviour that is meant renews them (see the head of digests.txt).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/run_veltro.h"

namespace {

// FNV-1a: enough to tell two dumps apart, and the same on every machine.
std::string Digest(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// "name digest" lines; '#' starts a comment.
std::map<std::string, std::string> StoredDigests() {
  std::ifstream in(VELTRO_DIGESTS);
  std::map<std::string, std::string> stored;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, digest;
    if (fields >> name >> digest) stored[name] = digest;
  }
  return stored;
}

struct DigestRun {
  const char* name;
  std::string args;  // after `veltro run`
  friend void PrintTo(const DigestRun& run, std::ostream* os) { *os << run.name; }
};

class DeterminismTest : public ::testing::TestWithParam<DigestRun> {};

TEST_P(DeterminismTest, DumpMatchesTheStoredDigest) {
  const DigestRun& run = GetParam();
  const std::string dump = testing::TempDir() + "veltro_digest_" + run.name + ".json";
  const testsupport::VeltroRun r =
      testsupport::RunVeltro("run " + run.args + " --headless --prefs :memory: --dump '" + dump + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string bytes = testsupport::ReadFile(dump);
  ASSERT_FALSE(bytes.empty()) << dump;

  const auto stored = StoredDigests();
  const auto it = stored.find(run.name);
  const std::string actual = Digest(bytes);
  EXPECT_TRUE(it != stored.end() && it->second == actual)
      << run.name << ": the dump " << dump << " hashes to " << actual << ", " << VELTRO_DIGESTS << " holds "
      << (it == stored.end() ? "nothing" : it->second) << ". If the change of behaviour is intended, write the line\n"
      << run.name << ' ' << actual << "\ninto that file.";
}

const std::string kScripts = std::string(VELTRO_CONTENT) + "/scripts/";

INSTANTIATE_TEST_SUITE_P(
    Runs, DeterminismTest,
    ::testing::Values(DigestRun{"battle", "battle --seconds 60 --seed 1"},
                      DigestRun{"proving_ground", "proving_ground --seconds 40 --seed 2 --input '" + kScripts +
                                                      "proving_ground_demo.txt'"},
                      DigestRun{"golf", "golf --seconds 30 --seed 3 --input '" + kScripts + "golf_demo.txt'"}),
    [](const ::testing::TestParamInfo<DigestRun>& info) { return std::string(info.param.name); });

}  // namespace
