// A prepared SQLite statement that finalizes itself; values only ever enter SQL as bound parameters.
// Used inside platform/prefs.
#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Binding on a statement that failed to prepare is a no-op; Step() then returns the prepare error.
  void Bind(int index, std::string_view text);
  void Bind(int index, std::int64_t value);
  void Bind(int index, double value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Back to before the first Step, bindings cleared, so it can run again; ends its read.
  void Reset();
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int prepareCode_;
};

}  // namespace engine
