/*
 * Keeps settings in a SQLite table and lays unsaved changes over it in memory. A write goes into
 * pending_ and is committed at once in one transaction; if that fails it stays there, and Read
 * looks in pending_ before the database, so callers see their own values either way. The
 * constructor checks the file before using it and turns to an in-memory database when the file is
 * refused. known_ mirrors the file for reads that fail.
 */
#include "platform/prefs/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_statement.h"

namespace engine {
namespace {

// Written to user_version by CreateSchema and compared in OpenFile, so raising it makes existing
// files be refused unless a migration is added there.
constexpr int kSchemaVersion = 1;
// Opening and the last save at exit may wait this long for another run finishing a
// write; a write during play never waits, so a held lock cannot freeze a frame.
constexpr int kBusyTimeoutMs = 250;
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";

// Runs a one-row query whose first column is text or an integer; empty on error.
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, int& code) {
  SqliteStatement stmt(db, sql);
  code = stmt.Step();
  // A query without a row also gives nullopt, with code left at SQLITE_DONE.
  if (code != SQLITE_ROW) return std::nullopt;
  code = SQLITE_OK;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  return std::string(text ? text : "");
}

// True when the prefs table has exactly the columns this version writes.
bool HasExpectedShape(sqlite3* db, int& code) {
  SqliteStatement stmt(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
  std::string columns;
  // Spells the table as text, with a star after the first primary key column. A missing table
  // yields no rows and so an empty string, which fails the comparison below.
  while ((code = stmt.Step()) == SQLITE_ROW) {
    columns += reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    columns += sqlite3_column_int(stmt.get(), 1) == 1 ? "*," : ",";
  }
  if (code != SQLITE_DONE) return false;
  code = SQLITE_OK;
  return columns == "key*,value,";
}

// Table and version number are written in one transaction, so an interrupted run leaves neither
// and the file still counts as new next time.
bool CreateSchema(sqlite3* db) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"  // untyped: values keep their type
      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
      "COMMIT;";
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // sqlite3_exec stops at the first statement that fails, which can leave the transaction open;
  // autocommit being off shows that it is.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

StoredValue ColumnValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(row, column);
    case SQLITE_FLOAT: return sqlite3_column_double(row, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      if (!text) return std::string();
      // The byte count is asked for after the text, because fetching the text may convert the
      // value. It also keeps text with embedded zero bytes whole.
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    }
    // NULL and blobs read as "no value".
    default: return {};
  }
}

constexpr std::string_view kReadValue = "SELECT value FROM prefs WHERE key = ?1";

StoredValue ReadValue(SqliteStatement& stmt, std::string_view key, int& code) {
  stmt.Bind(1, key);
  code = stmt.Step();
  StoredValue value;
  if (code == SQLITE_ROW) value = ColumnValue(stmt.get(), 0);
  // A missing key is not an error: it gives SQLITE_OK and an empty value, so callers can tell it
  // from a failed read.
  if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
  stmt.Reset();  // the read ends here: the file is not held between reads
  return value;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// One count for every store, so a new store never repeats an old one's version.
std::uint64_t NextPrefsVersion() {
  static std::atomic<std::uint64_t> count{0};
  return ++count;
}

}  // namespace

std::optional<int> StoredAsInt(const StoredValue& value) {
  // Only the integer alternative counts: a stored 3.0 is a double and gives nothing here.
  const auto* i = std::get_if<std::int64_t>(&value);
  // A hand-edited file may hold a 64-bit number; it is not an int this game wrote.
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*i);
}

std::optional<float> StoredAsFloat(const StoredValue& value) {
  const auto* d = std::get_if<double>(&value);
  // 1e39 is refused as too large for a float, while an infinity passes and stays one.
  if (!d || std::isnan(*d) || (std::isfinite(*d) && std::fabs(*d) > std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(*d);
}

// close_v2 puts off the real close until the connection's remaining statements are finalized.
void Prefs::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Prefs::Prefs(const std::string& path) : path_(path), version_(NextPrefsVersion()) {
  if (path != ":memory:") {
    openError_ = OpenFile(path, db_);
    // persistent_ stays false for ":memory:" as well as for a refused file, and both then run on
    // an in-memory database.
    persistent_ = !openError_;
  }
  if (persistent_) LoadAll();
  else OpenMemory();
}

Prefs::~Prefs() {
  // The log may be gone when the process's store goes: nothing is reported here.
  if (db_ && unsaved()) {
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    Commit();
  }
}

bool Prefs::SaveBeforeExit() {
  if (db_) sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  const bool saved = SaveNow();
  // Back to not waiting, since the store can still be written after this call.
  if (db_) sqlite3_busy_timeout(db_.get(), 0);
  return saved;
}

void Prefs::OpenMemory() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Ownership is taken whatever the open returned, because SQLite can hand out a handle even when
  // opening fails, and that handle must be closed too.
  db_.reset(raw);
  // Without even an in-memory store every read returns its default and writes report lastError.
  if (raw && !CreateSchema(raw)) db_.reset();
}

std::optional<std::string> Prefs::OpenFile(const std::string& path, Db& out) const {
  sqlite3* raw = nullptr;
  const int openCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owns the handle before the result is checked, so each early return closes it. A failed open
  // usually still gives a handle, which carries the error text that refuse quotes.
  Db db(raw);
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
  // quick_check reports damage as rows of text, so the query itself can succeed on a damaged file;
  // only "ok" passes.
  if (*check != "ok") return refuse("is damaged", SQLITE_CORRUPT);
  const auto objects = QueryText(db.get(), "SELECT count(*) FROM sqlite_master", code);
  if (!objects) return refuse("cannot be read", code);

  // A file just created has version 0 and no objects. A database from elsewhere with version 0 but
  // tables of its own takes the other branch and is refused, not given our table.
  if (*version == "0" && *objects == "0") {
    if (!CreateSchema(db.get())) return refuse("cannot be written", sqlite3_errcode(db.get()));
  } else {
    const bool shapeOk = HasExpectedShape(db.get(), code);
    if (code != SQLITE_OK) return refuse("cannot be read", code);
    if (*version != std::to_string(kSchemaVersion) || !shapeOk) {
      return refuse("is not a preferences file of this version", SQLITE_FORMAT);
    }
  }
  // From here on nothing waits for another program's lock.
  sqlite3_busy_timeout(db.get(), 0);
  // out is assigned only on success, so a caller's existing connection is untouched by a refusal.
  out = std::move(db);
  return std::nullopt;
}

// Fills known_ up front, so that a key not yet read in this run still has an answer when its first
// read finds the file locked.
void Prefs::LoadAll() {
  SqliteStatement stmt(db_.get(), "SELECT key, value FROM prefs");
  while (stmt.Step() == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    if (key) known_[key] = ColumnValue(stmt.get(), 1);
  }
}

void Prefs::Report(const Fault& fault) {
  // Repeats of the same fault stay quiet until a save succeeds and resets the code to 0: ten
  // writes in a row against a full disk log one warning and count as one failure.
  if (fault.code == lastErrorCode_) return;
  lastErrorCode_ = fault.code;
  lastError_ = "preferences could not be saved: " + fault.message;
  ++failureCount_;
  Log::Warning(*lastError_ + " (the game keeps the values and saves them when it can)");
}

StoredValue Prefs::Read(std::string_view key) const {
  // Must come before the clearAll_ test, as keys written after a DeleteAll sit here. A pending
  // deletion is found as monostate and returned as "no value", hiding what the file still holds.
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (clearAll_ || !db_) return {};
  // Prepared once: a game reads its switches every frame.
  if (!readValue_) readValue_ = std::make_unique<SqliteStatement>(db_.get(), kReadValue);
  int code = SQLITE_OK;
  StoredValue value = ReadValue(*readValue_, key, code);
  if (code != SQLITE_OK) readValue_.reset();  // prepared again next time, as a fresh query would be
  if (code == SQLITE_OK) {
    // An absent key is recorded too, so an older copy does not come back after another program
    // deleted it.
    if (persistent_) known_.insert_or_assign(std::string(key), value);
    return value;
  }
  // Locked by another program, say: what the file held when last seen. Nothing is
  // lost by that, so only failed saves are reported.
  auto it = known_.find(key);
  return it == known_.end() ? StoredValue{} : it->second;
}

int Prefs::GetInt(std::string_view key, int def) const {
  const StoredValue value = Read(key);
  const auto i = StoredAsInt(value);
  // Warns only about an integer too wide for int; a value of another type gives def silently.
  // emplace reports true just for the first sighting of a key, so a read made every frame logs
  // once.
  if (!i && std::holds_alternative<std::int64_t>(value) && badValueKeys_.emplace(key).second)
    Log::Warning("Stored value of '" + std::string(key) + "' does not fit an int; it reads as " + std::to_string(def) +
                 ".");
  return i.value_or(def);
}

float Prefs::GetFloat(std::string_view key, float def) const {
  const StoredValue value = Read(key);
  const auto f = StoredAsFloat(value);
  if (!f && std::holds_alternative<double>(value) && badValueKeys_.emplace(key).second)
    Log::Warning("Stored value of '" + std::string(key) + "' does not fit a float; it reads as " +
                 std::to_string(def) + ".");
  return f.value_or(def);
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  StoredValue value = Read(key);
  auto* s = std::get_if<std::string>(&value);
  return s ? std::move(*s) : std::string(def);
}

bool Prefs::HasKey(std::string_view key) const {
  // A value of any readable type counts, even one that GetInt or GetFloat would answer with the
  // default.
  return !std::holds_alternative<std::monostate>(Read(key));
}

std::optional<Prefs::Fault> Prefs::Commit() {
  sqlite3* db = db_.get();
  const auto fail = [&]() -> std::optional<Fault> {
    // Code and message are copied before the rollback, which would overwrite the connection's last
    // error.
    Fault f{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return f;
  };
  // IMMEDIATE takes the write lock here, so a lock held elsewhere fails the commit before anything
  // has been changed.
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
  // The wipe comes before the pending values, since those were written after DeleteAll and have to
  // survive it.
  if (clearAll_ && Exec(db, "DELETE FROM prefs") != SQLITE_OK) return fail();
  for (const auto& [key, value] : pending_) {
    const bool erase = std::holds_alternative<std::monostate>(value);
    SqliteStatement stmt(db, erase ? std::string_view("DELETE FROM prefs WHERE key = ?1") : kUpsert);
    stmt.Bind(1, key);
    std::visit(
        [&](const auto& v) {
          // The held type picks the Bind overload, so the untyped column keeps it. For monostate
          // nothing is bound, because the DELETE has no second parameter.
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) stmt.Bind(2, v);
        },
        value);
    if (stmt.Step() != SQLITE_DONE) return fail();
  }
  if (Exec(db, "COMMIT") != SQLITE_OK) return fail();
  return std::nullopt;
}

bool Prefs::SaveNow() {
  if (!unsaved()) return true;
  if (!db_) {
    Report({SQLITE_CANTOPEN, "no storage available"});
    return false;
  }
  // A file that was read-only when opened stays so for this connection: open it again.
  if (persistent_ && sqlite3_db_readonly(db_.get(), "main") == 1) {
    Db again;
    // The new connection is adopted only if it opened and is writable; otherwise the old one stays
    // in use and Commit below reports the failure.
    if (!OpenFile(path_, again) && sqlite3_db_readonly(again.get(), "main") == 0) {
      readValue_.reset();  // it belongs to the old connection
      db_ = std::move(again);
    }
  }
  if (auto fault = Commit()) {
    Report(*fault);
    return false;
  }
  if (persistent_) {
    // Repeats on the mirror what Commit did to the file, in the same order. Deleted keys remain in
    // it as monostate, which reads as "no value".
    if (clearAll_) known_.clear();
    for (auto& [key, value] : pending_) known_.insert_or_assign(key, std::move(value));
  }
  pending_.clear();
  clearAll_ = false;
  // lastError_ is set only after a failed save, so ordinary saves log nothing.
  if (lastError_) Log::Info("Preferences saved again.");
  lastError_.reset();
  lastErrorCode_ = 0;
  return true;
}

void Prefs::Write(std::string_view key, StoredValue value) {
  // Moves on whether or not the save succeeds, because Read returns the new value from pending_ in
  // both cases.
  version_ = NextPrefsVersion();
  pending_.insert_or_assign(std::string(key), std::move(value));
  SaveNow();
}

void Prefs::SetInt(std::string_view key, int v) { Write(key, std::int64_t{v}); }
// A double holds each float exactly, so the same value comes back. The key is then stored as a
// double, and GetInt on it answers its default.
void Prefs::SetFloat(std::string_view key, float v) { Write(key, double{v}); }
void Prefs::SetString(std::string_view key, std::string_view v) { Write(key, std::string(v)); }
void Prefs::WriteStoredValue(std::string_view key, const StoredValue& value) { Write(key, value); }
// The empty StoredValue is monostate, which Commit turns into a DELETE.
void Prefs::DeleteKey(std::string_view key) { Write(key, {}); }
void Prefs::DeleteAll() {
  version_ = NextPrefsVersion();
  // Earlier unsaved changes are dropped, as the wipe covers them; left in place they would be
  // written again after it.
  pending_.clear();
  clearAll_ = true;
  SaveNow();
}

void Prefs::LimitFileSize(std::int64_t bytes) {
  if (!db_) return;
  int code = SQLITE_OK;
  const auto page = QueryText(db_.get(), "PRAGMA page_size", code);
  const std::int64_t pageSize = page ? std::max<std::int64_t>(512, std::atoll(page->c_str())) : 4096;
  // Rounds down to whole pages but keeps at least one: 100000 bytes with 4096-byte pages gives 24
  // pages, or 98304 bytes. SQLite does not set the limit below the pages already in use.
  const std::int64_t pages = bytes > 0 ? std::max<std::int64_t>(1, bytes / pageSize) : 4294967294;
  QueryText(db_.get(), "PRAGMA max_page_count = " + std::to_string(pages), code);
}

}  // namespace engine
