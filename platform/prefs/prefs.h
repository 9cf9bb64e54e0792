// Stored preferences: int, float and string values by key, kept in one SQLite file per user.
// Used by the player services (score, coins, sound switches) and the app's --prefs option.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class Prefs {
 public:
  // path: a user file (created if absent) or ":memory:". Never throws.
  explicit Prefs(const std::string& path);

  // Set when the file could not be opened or read; the store then runs in memory with
  // defaults and never writes the file, so whatever the player had is kept for a later run.
  const std::optional<std::string>& openError() const { return openError_; }
  bool persistent() const { return persistent_; }

  // A stored value of another type reads as the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;

  // Each write is committed at once.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The latest failure after opening (disk full, lock held, ...). It only changes when the
  // kind of failure changes, so a caller that logs on change logs each problem once.
  const std::optional<std::string>& lastError() const { return lastError_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };

  using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

  void OpenMemory();
  std::optional<std::string> OpenFile(const std::string& path);
  StoredValue Read(std::string_view key) const;
  // Runs sql with key as ?1 (when given) and value as ?2 (when not monostate).
  void Write(std::string_view sql, std::optional<std::string_view> key, const StoredValue& value);
  void Report(std::string_view what, int code) const;

  std::unique_ptr<sqlite3, Closer> db_;
  std::optional<std::string> openError_;
  bool persistent_ = false;
  mutable std::optional<std::string> lastError_;
  mutable int lastErrorCode_ = 0;
};

}  // namespace engine
