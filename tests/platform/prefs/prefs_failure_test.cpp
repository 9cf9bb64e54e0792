// Saves that fail: a lock held by another program, a full disk, a read-only
// file or folder. Each fault is logged once, the game reads back what it
// wrote, nothing waits on the other program, and the values reach the file
// once the fault clears (at the next write or at exit).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::size_t Warnings() { return Log::Count(LogLevel::Warning); }

// Another program's connection to the same file.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

class PrefsFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("veltro_prefs_fail_" + std::string(info->name()) + "_" +
                                        std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  std::string File() const { return (dir_ / "prefs.db").string(); }

  // A run whose saves fail from a long value on (more than a full disk has room
  // for): every later addition of coins adds to the right total, and the store
  // reports the fault once.
  static void EarnCoinsWhileFailing(Prefs& prefs, const std::string& reason) {
    const std::size_t before = Warnings();
    prefs.SetString("replay", std::string(5000, 'r'));
    ASSERT_TRUE(prefs.lastError()) << "the failed save is reported";
    EXPECT_NE(prefs.lastError()->find(reason), std::string::npos) << *prefs.lastError();
    for (int i = 0; i < 4; ++i) prefs.SetInt("VELTRO_COINS", prefs.GetInt("VELTRO_COINS") + 10);
    prefs.SetString("score", "7");
    EXPECT_EQ(prefs.GetInt("VELTRO_COINS"), 140);
    EXPECT_EQ(prefs.GetString("score"), "7");
    EXPECT_TRUE(prefs.unsaved());
    EXPECT_EQ(Warnings(), before + 1) << "once per fault";
    EXPECT_EQ(prefs.failureCount(), 1);
  }
  void ExpectSaved() const {
    Prefs next(File());
    ASSERT_FALSE(next.openError()) << *next.openError();
    EXPECT_EQ(next.GetInt("VELTRO_COINS"), 140);
    EXPECT_EQ(next.GetString("score"), "7");
    EXPECT_EQ(next.GetString("replay").size(), 5000u);
  }
  void SeedCoins() const {
    Prefs first(File());
    first.SetInt("VELTRO_COINS", 100);
  }

  fs::path dir_;
};

TEST_F(PrefsFailureTest, ALockHeldByAnotherProgramKeepsTheValuesUntilItIsReleased) {
  SeedCoins();
  {
    Prefs prefs(File());
    OtherProgram other(File());
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    EarnCoinsWhileFailing(prefs, "locked");
    ASSERT_TRUE(other.Exec("COMMIT"));
    prefs.SetInt("SoundPreference", 0);  // the next write takes everything along
    EXPECT_FALSE(prefs.unsaved());
    EXPECT_FALSE(prefs.lastError());
  }
  ExpectSaved();

  // Released only after the last write: the values go at exit.
  SeedCoins();
  {
    OtherProgram other(File());
    Prefs prefs(File());
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    EarnCoinsWhileFailing(prefs, "locked");
    ASSERT_TRUE(other.Exec("COMMIT"));
  }
  ExpectSaved();
}

TEST_F(PrefsFailureTest, WritesNeverWaitForAnotherProgramsLock) {
  Prefs prefs(File());
  std::atomic<bool> locked{false}, done{false}, released{false};
  std::thread other([&] {
    OtherProgram program(File());
    program.Exec("BEGIN EXCLUSIVE");
    locked = true;
    // Holds the lock far longer than twenty writes take unless each one waits.
    for (int i = 0; i < 400 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    released = true;
    program.Exec("COMMIT");
  });
  while (!locked) std::this_thread::yield();
  for (int i = 0; i < 20; ++i) prefs.SetInt("VELTRO_COINS", i);
  const bool finishedUnderTheLock = !released;
  done = true;
  other.join();
  EXPECT_TRUE(finishedUnderTheLock) << "a write waited for the other program";
  EXPECT_EQ(prefs.GetInt("VELTRO_COINS"), 19);
}

TEST_F(PrefsFailureTest, AFullDiskKeepsTheValuesUntilThereIsRoom) {
  SeedCoins();
  {
    Prefs prefs(File());
    prefs.LimitFileSize(1);  // no room beyond what the file holds
    EarnCoinsWhileFailing(prefs, "full");
    prefs.LimitFileSize(0);
    EXPECT_TRUE(prefs.SaveNow());
  }
  ExpectSaved();
}

// Runs body as an ordinary user: root may write to read-only files.
void AsOrdinaryUser(const std::function<void()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    if (dropped) body();
    std::fflush(stdout);
    ::_exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks above, made as user 65534, failed";
}

TEST_F(PrefsFailureTest, AReadOnlyFileOrFolderKeepsTheValuesUntilItIsWritableAgain) {
  fs::permissions(dir_, fs::perms::all);  // the ordinary user makes its own files here
  struct Case {
    const char* name;
    bool folder;
  };
  for (const Case c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
    SCOPED_TRACE(c.name);
    AsOrdinaryUser([&] {
      const fs::path home = dir_ / (c.folder ? "folder" : "file");
      fs::create_directories(home);
      const std::string path = (home / "prefs.db").string();
      { Prefs(path).SetInt("VELTRO_COINS", 100); }
      const fs::path locked = c.folder ? home : fs::path(path);
      const fs::perms writable = fs::status(locked).permissions();
      fs::permissions(locked, writable & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write));
      {
        Prefs prefs(path);
        ASSERT_FALSE(prefs.openError()) << *prefs.openError();
        EarnCoinsWhileFailing(prefs, "readonly");
        fs::permissions(locked, writable);
        prefs.SetInt("SoundPreference", 0);
        EXPECT_FALSE(prefs.unsaved());
      }
      Prefs next(path);
      EXPECT_EQ(next.GetInt("VELTRO_COINS"), 140);
      EXPECT_EQ(next.GetString("score"), "7");
    });
  }
}

TEST_F(PrefsFailureTest, StoredValuesOutOfRangeReadAsTheDefaultLoggedOncePerKey) {
  {
    Prefs prefs(File());
    prefs.WriteStoredValue("VELTRO_COINS", std::int64_t{1} << 40);
    prefs.WriteStoredValue("volume", 1e300);
  }
  Prefs prefs(File());
  Log::Clear();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(prefs.GetInt("VELTRO_COINS", 5), 5);
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
  }
  EXPECT_EQ(Warnings(), 2u);
  EXPECT_TRUE(Log::Contains("'VELTRO_COINS' does not fit an int"));
}

}  // namespace
}  // namespace engine
