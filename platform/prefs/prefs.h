// Stored preferences: int, float and string values by key, kept in one SQLite file per user.
// Used by the player services (score, coins, sound switches) and the app's --prefs option.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class SqliteStatement;

// A value as the file holds it; monostate is "no value".
using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// How a stored value reads as an int or a float: nothing when it is of another
// type or does not fit (the file may hold what another program wrote).
std::optional<int> StoredAsInt(const StoredValue& value);
std::optional<float> StoredAsFloat(const StoredValue& value);

class Prefs {
 public:
  // path: a user file (created if absent) or ":memory:". Never throws.
  explicit Prefs(const std::string& path);
  // Saves what is still unsaved, as SaveBeforeExit does (without logging).
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Set when the file could not be opened or read; the store then runs in memory with
  // defaults and never writes the file, so whatever the player had is kept for a later run.
  const std::optional<std::string>& openError() const { return openError_; }
  bool persistent() const { return persistent_; }

  // A stored value of another type, or out of range, reads as the default (logged once per key).
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;
  // Changes with every write or delete through this store, and differs between stores, so a
  // reader that polls (the sound switches, each frame) can skip the file while it stays the same.
  std::uint64_t version() const { return version_; }

  // Each write is committed at once, never waiting on another program's lock. When
  // it fails (read-only file or folder, full disk, lock held) the value is kept in
  // memory, read back from there, and written with the next write or at exit.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes a value of any stored kind, as another program might have.
  void WriteStoredValue(std::string_view key, const StoredValue& value);

  // Tries again to write what a failed write left unsaved; true when nothing is left.
  bool SaveNow();
  // The same at the end of a run, waiting a moment for another program's lock.
  bool SaveBeforeExit();
  bool unsaved() const { return clearAll_ || !pending_.empty(); }

  // The latest failed save (disk full, lock held, ...), logged as a warning when
  // it first happens; cleared once the values are written again. failureCount() grows by
  // one per fault, so a display can show each once.
  const std::optional<std::string>& lastError() const { return lastError_; }
  int failureCount() const { return failureCount_; }

  // Caps the file at about this many bytes (0: no cap). Tests fill the disk with it.
  void LimitFileSize(std::int64_t bytes);

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Db = std::unique_ptr<sqlite3, Closer>;
  struct Fault {
    int code = 0;
    std::string message;
  };

  void OpenMemory();
  std::optional<std::string> OpenFile(const std::string& path, Db& out) const;
  void LoadAll();
  StoredValue Read(std::string_view key) const;
  void Write(std::string_view key, StoredValue value);
  std::optional<Fault> Commit();
  void Report(const Fault& fault);

  std::string path_;
  Db db_;
  mutable std::unique_ptr<SqliteStatement> readValue_;  // the read query of db_, kept prepared
  std::optional<std::string> openError_;
  bool persistent_ = false;
  // What the file held when last read or written, for reads that find it locked.
  mutable std::map<std::string, StoredValue, std::less<>> known_;
  // Changes not yet in the file (monostate: deleted), and a DeleteAll not yet in it.
  std::map<std::string, StoredValue, std::less<>> pending_;
  bool clearAll_ = false;
  std::optional<std::string> lastError_;
  int lastErrorCode_ = 0;
  int failureCount_ = 0;
  std::uint64_t version_;
  mutable std::set<std::string, std::less<>> badValueKeys_;  // reported once each
};

}  // namespace engine
