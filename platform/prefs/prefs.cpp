#include "platform/prefs/prefs.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/prefs/sqlite_statement.h"

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;
// Long enough to ride out another run finishing a write, short enough not to freeze a frame.
constexpr int kBusyTimeoutMs = 250;
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";

// Runs a one-row query whose first column is text or an integer; empty on error.
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, int& code) {
  SqliteStatement stmt(db, sql);
  code = stmt.Step();
  if (code != SQLITE_ROW) return std::nullopt;
  code = SQLITE_OK;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  return std::string(text ? text : "");
}

// True when the prefs table has exactly the columns this version writes.
bool HasExpectedShape(sqlite3* db, int& code) {
  SqliteStatement stmt(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
  std::string columns;
  while ((code = stmt.Step()) == SQLITE_ROW) {
    columns += reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    columns += sqlite3_column_int(stmt.get(), 1) == 1 ? "*," : ",";
  }
  if (code != SQLITE_DONE) return false;
  code = SQLITE_OK;
  return columns == "key*,value,";
}

bool CreateSchema(sqlite3* db) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"  // untyped: values keep their type
      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
      "COMMIT;";
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::variant<std::monostate, std::int64_t, double, std::string> ReadValue(sqlite3* db, std::string_view key, int& code) {
  SqliteStatement stmt(db, "SELECT value FROM prefs WHERE key = ?1");
  stmt.Bind(1, key);
  code = stmt.Step();
  if (code != SQLITE_ROW) {
    if (code == SQLITE_DONE) code = SQLITE_OK;
    return {};
  }
  code = SQLITE_OK;
  sqlite3_stmt* row = stmt.get();
  switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(row, 0);
    case SQLITE_FLOAT: return sqlite3_column_double(row, 0);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      if (!text) return std::string();
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    }
    default: return {};
  }
}

}  // namespace

void Prefs::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Prefs::Prefs(const std::string& path) {
  if (path != ":memory:") {
    openError_ = OpenFile(path);
    persistent_ = !openError_;
  }
  if (!persistent_) OpenMemory();
}

void Prefs::OpenMemory() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  // Without even an in-memory store every read returns its default and writes report lastError.
  if (raw && !CreateSchema(raw)) db_.reset();
}

std::optional<std::string> Prefs::OpenFile(const std::string& path) {
  sqlite3* raw = nullptr;
  const int openCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, Closer> db(raw);
  const auto refuse = [&](std::string_view why, int code) {
    std::string reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
    return "preferences file '" + path + "' " + std::string(why) + " (" + reason +
           "); using defaults for this run and leaving the file untouched";
  };
  if (openCode != SQLITE_OK) return refuse("cannot be opened", openCode);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  int code = SQLITE_OK;
  const auto version = QueryText(db.get(), "PRAGMA user_version", code);
  if (!version) return refuse("cannot be read", code);
  const auto check = QueryText(db.get(), "PRAGMA quick_check", code);
  if (!check) return refuse("cannot be read", code);
  if (*check != "ok") return refuse("is damaged", SQLITE_CORRUPT);
  const auto objects = QueryText(db.get(), "SELECT count(*) FROM sqlite_master", code);
  if (!objects) return refuse("cannot be read", code);

  if (*version == "0" && *objects == "0") {
    if (!CreateSchema(db.get())) return refuse("cannot be written", sqlite3_errcode(db.get()));
  } else {
    const bool shapeOk = HasExpectedShape(db.get(), code);
    if (code != SQLITE_OK) return refuse("cannot be read", code);
    if (*version != std::to_string(kSchemaVersion) || !shapeOk) {
      return refuse("is not a preferences file of this version", SQLITE_FORMAT);
    }
  }
  db_ = std::move(db);
  return std::nullopt;
}

void Prefs::Report(std::string_view what, int code) const {
  if (code == lastErrorCode_) return;
  lastErrorCode_ = code;
  const char* reason = db_ ? sqlite3_errmsg(db_.get()) : "no storage available";
  lastError_ = "preferences could not be " + std::string(what) + ": " + reason;
}

Prefs::StoredValue Prefs::Read(std::string_view key) const {
  if (!db_) return {};
  int code = SQLITE_OK;
  StoredValue value = ReadValue(db_.get(), key, code);
  if (code != SQLITE_OK) Report("read", code);
  return value;
}

int Prefs::GetInt(std::string_view key, int def) const {
  const StoredValue value = Read(key);
  const auto* i = std::get_if<std::int64_t>(&value);
  // A hand-edited file may hold a 64-bit number; it is not an int this game wrote.
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(*i);
}

float Prefs::GetFloat(std::string_view key, float def) const {
  const StoredValue value = Read(key);
  const auto* d = std::get_if<double>(&value);
  return d ? static_cast<float>(*d) : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  StoredValue value = Read(key);
  auto* s = std::get_if<std::string>(&value);
  return s ? std::move(*s) : std::string(def);
}

bool Prefs::HasKey(std::string_view key) const {
  return !std::holds_alternative<std::monostate>(Read(key));
}

void Prefs::Write(std::string_view sql, std::optional<std::string_view> key, const StoredValue& value) {
  if (!db_) {
    Report("saved", SQLITE_CANTOPEN);
    return;
  }
  SqliteStatement stmt(db_.get(), sql);
  if (key) stmt.Bind(1, *key);
  std::visit(
      [&](const auto& v) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) stmt.Bind(2, v);
      },
      value);
  const int code = stmt.Step();
  if (code != SQLITE_DONE) Report("saved", code);
}

void Prefs::SetInt(std::string_view key, int v) { Write(kUpsert, key, std::int64_t{v}); }
void Prefs::SetFloat(std::string_view key, float v) { Write(kUpsert, key, double{v}); }
void Prefs::SetString(std::string_view key, std::string_view v) { Write(kUpsert, key, std::string(v)); }
void Prefs::DeleteKey(std::string_view key) { Write("DELETE FROM prefs WHERE key = ?1", key, {}); }
void Prefs::DeleteAll() { Write("DELETE FROM prefs", std::nullopt, {}); }

}  // namespace engine
