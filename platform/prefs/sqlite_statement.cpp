/*
 * Ties one SQLite statement to an object's lifetime and holds back a prepare error until Step
 * reports it.
 */
#include "platform/prefs/sqlite_statement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : prepareCode_(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Bind(int index, std::string_view text) {
  // A null pointer would bind SQL NULL, not an empty string.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not last until Step.
  if (stmt_) sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::Bind(int index, std::int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::Bind(int index, double value) {
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
}

void SqliteStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps bound values, so without this a parameter left unbound would reuse the
  // previous run's value.
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::Step() {
  if (prepareCode_ != SQLITE_OK) return prepareCode_;
  return sqlite3_step(stmt_);
}

}  // namespace engine
