/*
 * Checks the preference store from the outside: typed reads and writes on an in-memory store
 * first, then the same store over SQLite files in a scratch directory. The file tests prepare a
 * path, open a Prefs on it and look at both what the store answers and what is on disk. A failed
 * open is expected to leave a working store in memory, so those tests write and read after the
 * failure and then compare the file's bytes. Sharing is tested with a second connection to the
 * same file, either another Prefs or a raw SQLite handle.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test so files from one test never leak into another.
class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("veltro_prefs_" + std::string(info->name()) + "_" +
                                        std::to_string(::getpid()));
    // The name holds the test and the process id, so parallel runs stay apart. Process ids are
    // reused, though, and a crashed run skips TearDown, so leftovers are removed before the
    // directory is made.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name = "prefs.db") const { return (dir_ / name).string(); }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // ASSERT_EQ needs a void function and returns only from this helper; the calling test carries on
  // after a failure here.
  static void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  fs::path dir_;
};

TEST(Prefs, InMemoryStoreIsNotPersistentAndHasNoError) {
  Prefs prefs(":memory:");
  EXPECT_FALSE(prefs.persistent());
  EXPECT_FALSE(prefs.openError());
  EXPECT_FALSE(prefs.lastError());
}

TEST(Prefs, ValuesRoundTripWithTheirType) {
  Prefs prefs(":memory:");
  // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int before
  // the minus sign is applied.
  prefs.SetInt("VELTRO_COINS", -2147483647 - 1);
  prefs.SetFloat("volume", 0.1f);
  prefs.SetString("WordsFound", "12");
  // Quotes and SQL inside a value must come back as plain text; a value pasted into a statement
  // would end the string early.
  prefs.SetString("quote", "it's \"fine\"; DROP TABLE prefs;--");
  prefs.SetString("empty", "");

  EXPECT_EQ(prefs.GetInt("VELTRO_COINS"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs.GetString("WordsFound"), "12");
  EXPECT_EQ(prefs.GetString("quote"), "it's \"fine\"; DROP TABLE prefs;--");
  // An empty string counts as stored: the key exists and the default "x" is not used.
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "x"), "");
  EXPECT_FALSE(prefs.lastError());
}

TEST(Prefs, MissingKeysAndWrongTypesReadAsTheDefault) {
  Prefs prefs(":memory:");
  prefs.SetInt("i", 3);
  prefs.SetFloat("f", 2.0f);
  prefs.SetString("s", "7");

  EXPECT_EQ(prefs.GetInt("absent", 1), 1);
  EXPECT_EQ(prefs.GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("absent", "0"), "0");
  EXPECT_FALSE(prefs.HasKey("absent"));

  // No conversion happens between types, even where one looks harmless: 2.0f is not read as 2, nor
  // "7" as 7.
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetFloat("i", -1), -1);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
}

TEST(Prefs, OverwriteChangesTheType) {
  Prefs prefs(":memory:");
  prefs.SetInt("k", 1);
  prefs.SetString("k", "one");
  // A key holds one value. The string replaces the integer instead of sitting beside it, so the
  // integer read falls back to -1.
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  EXPECT_EQ(prefs.GetString("k"), "one");
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
  Prefs prefs(":memory:");
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("b"), 2);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
}

// Readers that poll skip the file while the version stays: every kind of write must change it,
// reads must not, and a store made later must not repeat an earlier store's version.
TEST(Prefs, VersionChangesWithEveryWriteAndDiffersBetweenStores) {
  Prefs prefs(":memory:");
  // The order matters: the first four writes leave a value under "a", DeleteKey then removes an
  // existing key, and DeleteAll runs on a store that is already empty. Even that last call must
  // move the version.
  const std::function<void()> writes[] = {
      [&] { prefs.SetInt("a", 1); },           [&] { prefs.SetFloat("a", 1); },
      [&] { prefs.SetString("a", "x"); },      [&] { prefs.WriteStoredValue("a", std::int64_t{2}); },
      [&] { prefs.DeleteKey("a"); },           [&] { prefs.DeleteAll(); },
  };
  for (const auto& write : writes) {
    const std::uint64_t before = prefs.version();
    write();
    EXPECT_NE(prefs.version(), before);
    const std::uint64_t after = prefs.version();
    (void)prefs.GetInt("a");
    (void)prefs.HasKey("a");
    EXPECT_EQ(prefs.version(), after);
  }
  const Prefs other(":memory:");
  EXPECT_NE(other.version(), prefs.version());
}

TEST_F(PrefsFileTest, ValuesWrittenInOneRunAreReadInTheNext) {
  {
    // The inner scope closes the first store before the second opens the file, as when one run
    // ends and the next begins.
    Prefs first(File());
    ASSERT_FALSE(first.openError()) << *first.openError();
    EXPECT_TRUE(first.persistent());
    first.SetInt("MusicPreference", 0);
    first.SetFloat("f", 0.25f);
    first.SetString("score", "41");
  }
  Prefs second(File());
  ASSERT_FALSE(second.openError()) << *second.openError();
  // The stored 0 differs from the default 1, so a lost value would show.
  EXPECT_EQ(second.GetInt("MusicPreference", 1), 0);
  EXPECT_EQ(second.GetFloat("f"), 0.25f);
  EXPECT_EQ(second.GetString("score"), "41");
}

TEST_F(PrefsFileTest, UnusableFilesAreLeftUntouchedAndTheRunUsesMemory) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string random(4096, '\0');
  // Fills the buffer with scattered bytes that are the same on each run. Only the low eight bits
  // of the shifted product are kept: i = 0 gives 0, and i = 1 gives 324027, which is stored as
  // 187.
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  const Case cases[] = {
      {"random bytes", random},
      {"text file", "MusicPreference=1\nSoundPreference=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = File();
    // Both cases use one path. The stream truncates the old content, and the previous case's store
    // is already destroyed at the end of its loop pass.
    WriteBytes(path, c.bytes);

    Prefs prefs(path);
    ASSERT_TRUE(prefs.openError());
    EXPECT_NE(prefs.openError()->find(path), std::string::npos) << *prefs.openError();
    EXPECT_FALSE(prefs.persistent());
    EXPECT_EQ(prefs.GetInt("MusicPreference", 1), 1);
    prefs.SetInt("MusicPreference", 0);
    EXPECT_EQ(prefs.GetInt("MusicPreference", 1), 0);
    EXPECT_FALSE(prefs.lastError());

    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(fs::directory_iterator(dir_)->path(), fs::path(path));  // no journal left beside it
  }
}

TEST_F(PrefsFileTest, DatabasesOfAnotherShapeAreLeftUntouched) {
  // Three ways to differ: other column names with a third column, the key and value columns under
  // user_version 99, and a database with no prefs table at all.
  const char* schemas[] = {
      "CREATE TABLE prefs(k TEXT, v INTEGER, extra); PRAGMA user_version = 1;",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); PRAGMA user_version = 99;",
      "CREATE TABLE highscores(name TEXT, points INTEGER);",
  };
  for (const char* schema : schemas) {
    SCOPED_TRACE(schema);
    // Hashing the schema gives each case its own file. On a shared file the second CREATE TABLE
    // prefs would fail, because the first case's table would still be there.
    const std::string path = File(std::to_string(std::hash<std::string>{}(schema)) + ".db");
    Exec(path, schema);
    const std::string before = ReadBytes(path);

    Prefs prefs(path);
    EXPECT_TRUE(prefs.openError());
    EXPECT_FALSE(prefs.persistent());
    prefs.SetString("score", "3");
    EXPECT_EQ(prefs.GetString("score"), "3");

    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST_F(PrefsFileTest, MissingDirectoryIsAnOpenError) {
  Prefs prefs(File("no/such/dir/prefs.db"));
  ASSERT_TRUE(prefs.openError());
  prefs.SetInt("level", 2);
  EXPECT_EQ(prefs.GetInt("level"), 2);
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

// Two games on one file, each reading a switch every frame: a read holds
// nothing between calls, and sees what the other wrote since.
TEST_F(PrefsFileTest, ReadsSeeAnotherProgramsWritesAndHoldNoLock) {
  Prefs mine(File()), theirs(File());
  ASSERT_FALSE(mine.openError());
  ASSERT_FALSE(theirs.openError());
  EXPECT_EQ(mine.GetInt("SoundPreference", 7), 7);
  // Going back to 0 makes each value differ from the one before, and the first differs from the
  // default 7, so a read that returned a remembered value would fail in every round.
  for (int value : {0, 1, 0}) {
    theirs.SetInt("SoundPreference", value);
    EXPECT_FALSE(theirs.lastError()) << "the write met a read's lock: " << *theirs.lastError();
    EXPECT_EQ(mine.GetInt("SoundPreference", 7), value);
  }
  mine.SetInt("coins", 3);
  EXPECT_FALSE(mine.lastError()) << *mine.lastError();
  EXPECT_EQ(theirs.GetInt("coins"), 3);
}

TEST_F(PrefsFileTest, WriteBlockedByAnotherProcessIsReportedNotThrown) {
  Prefs prefs(File());
  ASSERT_FALSE(prefs.openError());
  prefs.SetInt("coins", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once; a plain BEGIN would take none until its first statement, and
  // the write below would go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.SetInt("coins", 2);
  ASSERT_TRUE(prefs.lastError());
  EXPECT_NE(prefs.lastError()->find("locked"), std::string::npos) << *prefs.lastError();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // After the rollback the same store writes again without being reopened. The value 4 is neither
  // the first 1 nor the blocked 2, so it can only come from this call.
  prefs.SetInt("coins", 4);
  EXPECT_EQ(prefs.GetInt("coins"), 4);
}

}  // namespace
}  // namespace engine
