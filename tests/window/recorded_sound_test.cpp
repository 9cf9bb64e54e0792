// Windowed runs under Xvfb recorded by OpenAL Soft's wave writer: every shot, shell impact and
// explosion of the proving-ground demo is heard within 0.1 s of its start in the run's sound
// log, and a battle with both switches off records silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
T Le(const std::string& b, std::size_t at) {
  T v{};
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

// The first channel of a 16-bit PCM or 32-bit float WAV (plain or extensible).
struct Wave {
  int rate = 0;
  std::vector<float> samples;
};

Wave ReadWave(const fs::path& p) {
  const std::string b = ReadFile(p);
  Wave w;
  int channels = 0, bits = 0, format = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    std::size_t size = Le<std::uint32_t>(b, at + 4);
    if (id == "fmt " && size >= 16) {
      format = Le<std::uint16_t>(b, at + 8);
      channels = Le<std::uint16_t>(b, at + 10);
      w.rate = int(Le<std::uint32_t>(b, at + 12));
      bits = Le<std::uint16_t>(b, at + 22);
      if (format == 0xFFFE && size >= 26) format = Le<std::uint16_t>(b, at + 32);  // the sub-format's tag
    }
    if (id == "data" && channels > 0) {
      size = std::min(size, b.size() - at - 8);  // a writer stopped early leaves the size unset
      const std::size_t frame = std::size_t(channels) * std::size_t(bits / 8);
      for (std::size_t i = at + 8; frame > 0 && i + frame <= at + 8 + size; i += frame)
        w.samples.push_back(format == 3 && bits == 32 ? Le<float>(b, i)
                            : bits == 16              ? float(Le<std::int16_t>(b, i)) / 32768.f
                                                      : 0.f);
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

// Loudness of the sample-to-sample change in 5 ms steps: the sharp starts of struck sounds
// stand out in it, where the engines' steady rumble and the tails of earlier sounds do not.
struct Onsets {
  double step = 0;  // seconds per entry: whole samples, so not quite 5 ms
  std::vector<double> energy;

  explicit Onsets(const Wave& w) {
    const std::size_t n = std::size_t(w.rate / 200);
    step = double(n) / std::max(w.rate, 1);
    for (std::size_t i = 1; n > 0 && i + n <= w.samples.size(); i += n) {
      double sum = 0;
      for (std::size_t k = i; k < i + n; ++k) sum += double(w.samples[k] - w.samples[k - 1]) * (w.samples[k] - w.samples[k - 1]);
      energy.push_back(sum / double(n));
    }
  }
  // The first time in [from, to] where 10 ms carry at least `rise` times the energy of the 40 ms
  // before; negative when there is none.
  double First(double from, double to, double rise = 2.0) const {
    for (long i = std::max(8L, long(from / step)); i <= long(to / step) && i + 2 <= long(energy.size()); ++i) {
      double before = 0, now = energy[std::size_t(i)] + energy[std::size_t(i + 1)];
      for (long k = i - 8; k < i; ++k) before += energy[std::size_t(k)];
      if (now / 2 > rise * (before / 8) && now / 2 > 1e-6) return double(i) * step;
    }
    return -1;
  }
};

struct Start {
  double gameTime, deviceTime;
  std::string clip;
};

std::vector<Start> ReadSoundLog(const fs::path& p) {
  std::vector<Start> starts;
  std::istringstream in(ReadFile(p));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Start s;
    if (fields >> s.gameTime >> s.deviceTime >> s.clip) starts.push_back(s);
  }
  return starts;
}

class RecordedSound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    dir_ = fs::temp_directory_path() / ("veltro_sound_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "alsoft.conf") << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                        << "frequency=44100\ndither=false\n[wave]\nfile=" << (dir_ / "run.wav").string() << "\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // One windowed run with the wave writer; the recording is left in run.wav. Fixed frames make
  // the game repeat its events; the sound log ties each start to the recording's clock. They keep
  // to the clock, as the device does: flat out, a fast machine squeezed a shot and its impact
  // 0.13 s apart in game time into a few milliseconds of the recording.
  void RecordRun(const std::string& args) {
    const std::string err = (dir_ / "run.err").string();
    const std::string command = "ALSOFT_CONF='" + (dir_ / "alsoft.conf").string() + "' ALSOFT_DRIVERS=wave " +
                                "xvfb-run -a -s '-screen 0 1280x720x24' " + VELTRO_EXE + " run " + args +
                                " --fps 30 --real-time --sound-log '" + (dir_ / "sounds.txt").string() + "' > /dev/null 2> '" + err + "'";
    if (std::system(command.c_str()) != 0) {
      const std::string why = ReadFile(err);
      for (const char* cause : {"xvfb-run:", "Xvfb", "no display", "cannot open a window", "no OpenGL"})
        if (why.find(cause) != std::string::npos) GTEST_SKIP() << "no windowed run possible: " << why;
      FAIL() << "the windowed run failed: " << why;
    }
    if (ReadFile(err).find("no sound device") != std::string::npos) GTEST_SKIP() << "OpenAL has no wave writer here";
  }
  fs::path dir_;
};

TEST_F(RecordedSound, EveryShotImpactAndExplosionIsHeardWithinATenthOfASecond) {
  RecordRun("proving_ground --seconds 29 --prefs :memory: --input " VELTRO_SOURCE_DIR
            "/content/scripts/proving_ground_demo.txt");
  if (HasFatalFailure() || IsSkipped()) return;
  const Wave wave = ReadWave(dir_ / "run.wav");
  ASSERT_EQ(wave.rate, 44100);
  const Onsets onsets(wave);
  const std::vector<Start> starts = ReadSoundLog(dir_ / "sounds.txt");

  std::map<std::string, int> heard;
  std::vector<double> events;
  for (const Start& s : starts) {
    if (s.clip == "Tank_Engine") continue;
    ASSERT_GE(s.deviceTime, 0) << "the sound log has no device clock for " << s.clip;
    // The onset must be this sound's own: the shot a shell left just before does not count for
    // its impact. Sounds started in one frame (a killing hit and its explosion) share theirs.
    double earlier = -1;
    for (const Start& e : starts)
      if (e.clip != "Tank_Engine" && e.gameTime < s.gameTime) earlier = std::max(earlier, e.deviceTime);
    events.push_back(s.deviceTime);
    const double at = onsets.First(std::max(s.deviceTime - 0.1, earlier + 0.03), s.deviceTime + 0.1);
    EXPECT_GE(at, 0) << s.clip << " started at " << s.gameTime << " s (device " << s.deviceTime << " s) is not heard";
    if (at >= 0) ++heard[s.clip];
  }
  // The demo locks the nearest enemy and fires until it is a wreck, then hits the ground behind it.
  for (const char* clip : {"Cannon_Shot", "Shell_Hit_Armour", "Tank_Explosion", "Shell_Hit_Ground"})
    EXPECT_GE(heard[clip], 1) << clip;

  // Half-way between two events nothing starts: the detector does not fire on the engines' rumble.
  std::sort(events.begin(), events.end());
  for (std::size_t i = 1; i < events.size(); ++i)
    if (events[i] - events[i - 1] > 2.0) {
      const double mid = (events[i] + events[i - 1]) / 2;
      EXPECT_LT(onsets.First(mid - 0.1, mid + 0.1), 0) << "an onset near " << mid << " s with no sound started";
    }
}

struct SwitchCase {
  int sound, music;
  bool silent;
};

TEST_F(RecordedSound, ABattleWithBothSwitchesOffRecordsSilence) {
  for (const SwitchCase c : {SwitchCase{1, 1, false}, SwitchCase{0, 0, true}}) {
    const fs::path prefs = dir_ / ("prefs_" + std::to_string(c.sound) + ".db");
    {
      engine::Prefs stored(prefs.string());
      stored.SetInt("SoundPreference", c.sound);
      stored.SetInt("MusicPreference", c.music);
      ASSERT_TRUE(stored.SaveNow());
    }
    RecordRun("battle --seconds 5 --prefs '" + prefs.string() + "'");
    if (HasFatalFailure() || IsSkipped()) return;
    const Wave wave = ReadWave(dir_ / "run.wav");
    ASSERT_GT(wave.samples.size(), std::size_t(wave.rate));
    float peak = 0;
    for (float s : wave.samples) peak = std::max(peak, std::abs(s));
    if (c.silent) EXPECT_EQ(peak, 0) << "sound and music off";
    else EXPECT_GT(peak, 0.05f) << "sound and music on";
  }
}

}  // namespace
