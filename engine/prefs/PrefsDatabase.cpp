#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/app.h"

namespace fs = std::filesystem;

namespace prowl {

// Durability: the file runs in WAL journal mode with synchronous=NORMAL. Each
// Set is one autocommit transaction; its commit appends the frames to
// prefs.db-wal with write(2) before sqlite3_step returns, so the data sits in
// the OS page cache by the time Set returns and a crash or kill of the
// process loses nothing. The WAL is fsync'ed only at checkpoints, so a power
// loss or OS crash may drop the last few Sets (the file stays consistent).
// That is the promise: survives a process crash, not a power loss.

namespace {

PrefsDatabase* g_current = nullptr;

constexpr int kSchemaVersion = 1;
// How long a Set waits for another process (a second game instance) that
// holds the write lock.
constexpr int kBusyTimeoutMs = 2000;

enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// Keys and values only ever go in through the bound parameters.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectSql = "SELECT key, kind, value FROM prefs";

enum class Outcome {
  Ok,
  Unusable,  // the file itself is bad: move it aside and start fresh
  Failed,    // cannot open now (locked, I/O error, no directory): memory only
};

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string reason;
  int rc = SQLITE_OK;  // the SQLite result behind a failure, if any
};

// Whether an SQLite error says the file's bytes are unusable, rather than a
// condition of the moment or of the place (locked by another process, no
// write permission, a read-only folder, I/O error, no memory) that must not
// cost the player an intact file.
bool FileIsBad(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// "a directory", "a FIFO"...: what stands at p when it is present but is not
// a regular file (or a link to one); empty otherwise. SQLite would block
// opening a FIFO and fail every write later on a directory -shm.
std::string NotRegular(const fs::path& p) {
  std::error_code ec;
  const fs::file_status linked = fs::symlink_status(p, ec);
  if (ec || linked.type() == fs::file_type::not_found) return {};
  const fs::file_type type = fs::status(p, ec).type();
  switch (type) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::not_found:
      return "a link to nothing";
    default:
      return "not a regular file";
  }
}

bool Present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// False when the file has bytes and they do not start with the SQLite
// header. An empty file is a new database; a file that cannot be read is left
// to SQLite to judge.
bool HasSqliteHeader(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // and its '\0': 16 bytes
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return true;
  char bytes[sizeof kHeader] = {};
  const std::size_t n = std::fread(bytes, 1, sizeof bytes, in);
  std::fclose(in);
  return n == 0 || (n == sizeof bytes && std::memcmp(bytes, kHeader, sizeof bytes) == 0);
}

// The files SQLite keeps next to a database.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames <file> (if present) and its side files to <file>.corrupt-<n>[-wal...]
// with the first n that is free. Side files that cannot be moved are removed,
// since a stale WAL next to a fresh database would be replayed into it.
bool MoveAside(const fs::path& file, fs::path& target, std::string& error) {
  for (int n = 1; n < 100000; ++n) {
    const fs::path base = WithSuffix(file, ".corrupt-" + std::to_string(n));
    bool taken = Present(base);
    for (const char* s : kSideSuffixes) taken = taken || Present(WithSuffix(base, s));
    if (taken) continue;

    std::error_code ec;
    if (Present(file)) {
      fs::rename(file, base, ec);
      if (ec) {
        error = "could not rename it: " + ec.message();
        return false;
      }
    }
    for (const char* s : kSideSuffixes) {
      const fs::path side = WithSuffix(file, s);
      if (!Present(side)) continue;
      fs::rename(side, WithSuffix(base, s), ec);
      if (ec) {
        fs::remove(side, ec);
        if (ec) {
          error = "could not move or remove " + side.string() + ": " + ec.message();
          return false;
        }
      }
    }
    target = base;
    return true;
  }
  error = "no free name to move it to";
  return false;
}

}  // namespace

// The SQLite side: the connection and the prepared upsert.
struct PrefsDatabase::Sql {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Rows of the file that could not be read as a value (skipped at load).
  int skippedRows = 0;
  bool wal = false;
  std::string journalMode;

  ~Sql() {
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
  }

  std::string Message(int rc) const {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg ? msg : "unknown SQLite error";
  }

  Attempt Error(int rc, const std::string& what) const {
    return {FileIsBad(rc) ? Outcome::Unusable : Outcome::Failed, what + ": " + Message(rc), rc};
  }

  // Runs a statement with no parameters to the end; collects the first column
  // of each row as text when rows is given.
  int Query(const char* sql, std::vector<std::string>* rows) {
    if (rows) rows->clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (!rows) continue;
      const unsigned char* text = sqlite3_column_text(st, 0);
      rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  Attempt Open(const fs::path& file, Map& values);
  // Opens the file to read its keys only. The player's file is opened
  // read-only; a private copy read-write, so SQLite may recover its journal.
  Attempt OpenToRead(const fs::path& file, int busyTimeoutMs, bool privateCopy, Map& values);
  Attempt Check();
  Attempt Load(Map& values);
  static Attempt LoadReadOnly(const fs::path& file, bool skipDirect, Map& values, int& skippedRows);
};

// Loads the keys of a file this process cannot open for writing. First as
// a reader of the file itself; when that fails too (a read-only folder
// with no -shm, a second copy holding an exclusive lock) from a private copy
// of the file and its journals, which SQLite may recover freely.
Attempt PrefsDatabase::Sql::LoadReadOnly(const fs::path& file, bool skipDirect, Map& values, int& skippedRows) {
  Attempt direct;
  if (!skipDirect) {
    Sql sql;
    direct = sql.OpenToRead(file, kBusyTimeoutMs, false, values);
    if (direct.outcome == Outcome::Ok) {
      skippedRows = sql.skippedRows;
      return direct;
    }
  }
  std::error_code ec;
  const fs::path tmpBase = fs::temp_directory_path(ec);
  if (ec) return {Outcome::Failed, "no temporary folder for a copy: " + ec.message()};
  std::string pattern = (tmpBase / "prowl-prefs-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {Outcome::Failed, "cannot make a temporary folder for a copy"};
  const fs::path tmp = pattern;
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{tmp};
  const fs::path copy = tmp / "prefs.db";
  fs::copy_file(file, copy, ec);
  if (ec) return {Outcome::Failed, (skipDirect ? std::string() : direct.reason + "; ") + "cannot copy it: " + ec.message()};
  for (const char* s : {"-wal", "-journal"}) {
    const fs::path side = WithSuffix(file, s);
    if (Present(side)) fs::copy_file(side, WithSuffix(copy, s), ec);
    if (ec) return {Outcome::Failed, "cannot copy " + side.string() + ": " + ec.message()};
  }
  Sql sql;
  Attempt fromCopy = sql.OpenToRead(copy, 0, true, values);
  skippedRows = sql.skippedRows;
  return fromCopy;
}


Attempt PrefsDatabase::Sql::Open(const fs::path& file, Map& values) {
  const bool existed = Present(file);
  // A file without the SQLite header is told apart before SQLite opens it:
  // SQLite would take a -wal next to it as its own and delete it at close,
  // and the -wal is to be moved aside with the file.
  if (existed && !HasSqliteHeader(file)) return {Outcome::Unusable, "file is not a database (no SQLite header)"};
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // A file that cannot be opened (no permission) or a folder where nothing
  // can be created says nothing about the bytes: never moved for it.
  if (rc != SQLITE_OK) return {Outcome::Failed, "cannot open: " + Message(rc), rc};
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::Failed, "the file is not writable", SQLITE_READONLY};

  if (Attempt a = Check(); a.outcome != Outcome::Ok) return a;
  std::vector<std::string> rows;
  if ((rc = Query("PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return Error(rc, "cannot set WAL journal mode");
  journalMode = rows.empty() ? std::string() : rows.front();
  wal = journalMode == "wal";
  if ((rc = Query("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return Error(rc, "cannot set synchronous");

  if ((rc = Query(kCreateSql, nullptr)) != SQLITE_OK) {
    Attempt a = Error(rc, "schema unusable");
    if ((rc & 0xff) == SQLITE_ERROR) a.outcome = Outcome::Unusable;
    return a;
  }
  if ((rc = Query("SELECT name FROM pragma_table_info('prefs')", &rows)) != SQLITE_OK) {
    return Error(rc, "cannot read the schema");
  }
  for (const char* column : {"key", "kind", "value"}) {
    bool found = false;
    for (const auto& name : rows) found = found || sqlite3_stricmp(name.c_str(), column) == 0;
    if (!found) return {Outcome::Unusable, std::string("schema unusable: table prefs has no column ") + column};
  }
  if ((rc = Query("PRAGMA user_version", &rows)) != SQLITE_OK) return Error(rc, "cannot read user_version");
  if (!rows.empty() && rows.front() == "0") {
    const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if ((rc = Query(set.c_str(), nullptr)) != SQLITE_OK) return Error(rc, "cannot set user_version");
  }

  rc = sqlite3_prepare_v3(db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  if (rc != SQLITE_OK) {
    Attempt a = Error(rc, "schema unusable");
    if ((rc & 0xff) == SQLITE_ERROR) a.outcome = Outcome::Unusable;
    return a;
  }
  return Load(values);
}

Attempt PrefsDatabase::Sql::Check() {
  std::vector<std::string> rows;
  // Reading the header happens here: a file that is no database fails now.
  if (int rc = Query("PRAGMA quick_check", &rows); rc != SQLITE_OK) return Error(rc, "PRAGMA quick_check failed");
  if (rows.empty() || rows.front() != "ok") {
    return {Outcome::Unusable, "fails PRAGMA quick_check: " + (rows.empty() ? std::string("no result") : rows.front())};
  }
  return {};
}

Attempt PrefsDatabase::Sql::OpenToRead(const fs::path& file, int busyTimeoutMs, bool privateCopy, Map& values) {
  const int mode = privateCopy ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(file.c_str(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return {Outcome::Failed, "cannot open it to read: " + Message(rc), rc};
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (Attempt a = Check(); a.outcome != Outcome::Ok) return a;
  return Load(values);
}

Attempt PrefsDatabase::Sql::Load(Map& values) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectSql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    Attempt a = Error(rc, "schema unusable");
    if ((rc & 0xff) == SQLITE_ERROR) a.outcome = Outcome::Unusable;
    return a;
  }
  values.clear();
  skippedRows = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const int keyBytes = sqlite3_column_bytes(st, 0);
    const int kindType = sqlite3_column_type(st, 1);
    const long long kind = sqlite3_column_int64(st, 1);
    const int valueType = sqlite3_column_type(st, 2);
    if (!keyText || kindType != SQLITE_INTEGER) {
      ++skippedRows;
      continue;
    }
    std::string key(keyText, static_cast<std::size_t>(keyBytes));
    if (kind == kKindInt && valueType == SQLITE_INTEGER) {
      const long long v = sqlite3_column_int64(st, 2);
      if (v < INT_MIN || v > INT_MAX) {
        ++skippedRows;
        continue;
      }
      values.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
    } else if (kind == kKindFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
      values.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 2))));
    } else if (kind == kKindFloat && valueType == SQLITE_NULL) {
      // SQLite stores NaN as NULL.
      values.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
    } else if (kind == kKindString && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
      const char* text = static_cast<const char*>(sqlite3_column_blob(st, 2));
      const int bytes = sqlite3_column_bytes(st, 2);
      values.insert_or_assign(std::move(key), Value(std::string(text ? text : "", static_cast<std::size_t>(bytes))));
    } else {
      ++skippedRows;
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    values.clear();
    return Error(rc, "cannot read the stored keys");
  }
  return {};
}

PrefsDatabase::PrefsDatabase() = default;

PrefsDatabase::~PrefsDatabase() {
  if (g_current == this) g_current = nullptr;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenInMemory() {
  return std::unique_ptr<PrefsDatabase>(new PrefsDatabase());
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& directory) {
  std::unique_ptr<PrefsDatabase> store(new PrefsDatabase());
  const fs::path file = directory / "prefs.db";
  const std::string memoryOnly = "; preferences are kept in memory for this session only";
  try {
    std::error_code ec;
    if (!directory.empty()) fs::create_directories(directory, ec);
    if (ec) {
      Log::Error("PrefsStore: cannot create the directory " + directory.string() + " (" + ec.message() + ")" +
                 memoryOnly);
      return store;
    }

    // A WAL or journal without its database belongs to no file we have; left
    // there it would be replayed into the fresh database.
    if (!Present(file)) {
      bool orphan = false;
      for (const char* s : kSideSuffixes) orphan = orphan || Present(WithSuffix(file, s));
      fs::path movedTo;
      std::string error;
      if (orphan) {
        if (MoveAside(file, movedTo, error)) {
          Log::Warning("PrefsStore: found the journal files of " + file.string() +
                       " without the database; moved them to " + movedTo.string() + "-*");
        } else {
          Log::Error("PrefsStore: found the journal files of " + file.string() + " without the database and " +
                     error + memoryOnly);
          return store;
        }
      }
    }

    auto sql = std::make_unique<Sql>();
    Map values;
    Attempt attempt;
    // Looked at before anything opens them: opening a FIFO blocks, and with
    // a directory for -shm every Set would fail.
    for (const fs::path& p : {file, WithSuffix(file, "-wal"), WithSuffix(file, "-shm"), WithSuffix(file, "-journal")}) {
      if (const std::string kind = NotRegular(p); !kind.empty()) {
        attempt = {Outcome::Unusable, "cannot open: " + p.filename().string() + " is " + kind + ", not a regular file"};
        break;
      }
    }
    if (attempt.outcome == Outcome::Ok) attempt = sql->Open(file, values);
    if (attempt.outcome == Outcome::Failed && Present(file)) {
      // Not writable here (a read-only file or folder) or held by a second
      // copy of the game: nothing says the file is damaged. Its keys are
      // loaded and it is left exactly as it is.
      sql.reset();
      const int code = attempt.rc & 0xff;
      const bool locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
      int skipped = 0;
      const Attempt read = Sql::LoadReadOnly(file, locked, values, skipped);
      if (read.outcome != Outcome::Ok) {
        Log::Error("PrefsStore: cannot open " + file.string() + " (" + attempt.reason + "; reading it: " + read.reason +
                   ")" + memoryOnly);
        return store;
      }
      store->values_ = std::move(values);
      Log::Warning("PrefsStore: " + file.string() +
                   (locked ? " is in use by another running copy of the game" : " cannot be written") + " (" +
                   attempt.reason + "); loaded its " + std::to_string(store->values_.size()) +
                   " key(s) read-only; changes are kept in memory for this session only");
      if (skipped > 0) {
        Log::Warning("PrefsStore: skipped " + std::to_string(skipped) + " unreadable row(s) in " + file.string());
      }
      return store;
    }
    if (attempt.outcome == Outcome::Unusable) {
      sql.reset();  // close the file before moving it
      values.clear();
      fs::path movedTo;
      std::string error;
      if (!MoveAside(file, movedTo, error)) {
        Log::Error("PrefsStore: " + file.string() + " is unusable (" + attempt.reason + ") and " + error + memoryOnly);
        return store;
      }
      Log::Warning("PrefsStore: " + file.string() + " is unusable (" + attempt.reason + "); moved it to " +
                   movedTo.string() + " and started a fresh store");
      sql = std::make_unique<Sql>();
      attempt = sql->Open(file, values);
    }
    if (attempt.outcome != Outcome::Ok) {
      Log::Error("PrefsStore: cannot open " + file.string() + " (" + attempt.reason + ")" + memoryOnly);
      return store;
    }
    if (!sql->wal) {
      // Still durable against a process crash (the commit writes the file
      // itself before returning), only slower.
      Log::Warning("PrefsStore: " + file.string() + " cannot use WAL journaling (journal mode is \"" +
                   sql->journalMode + "\")");
    }
    if (sql->skippedRows > 0) {
      Log::Warning("PrefsStore: skipped " + std::to_string(sql->skippedRows) + " unreadable row(s) in " +
                   file.string());
    }
    store->sql_ = std::move(sql);
    store->file_ = file;
    store->values_ = std::move(values);
  } catch (const std::exception& e) {
    store = OpenInMemory();
    Log::Error("PrefsStore: cannot open " + file.string() + " (" + e.what() + ")" + memoryOnly);
  }
  return store;
}

PrefsDatabase* PrefsDatabase::Current() { return g_current; }

void PrefsDatabase::SetCurrent(PrefsDatabase* store) { g_current = store; }

fs::path PrefsDatabase::DefaultDirectory() {
  auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
  };
  if (const char* dir = env("PROWL_DATA_DIR")) return fs::path(dir);
  // The XDG spec says to ignore a relative XDG_DATA_HOME.
  if (const char* xdg = env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "prowl";
  if (const char* home = env("HOME")) return fs::path(home) / ".local" / "share" / "prowl";
  return fs::path("prowl-data");
}

int PrefsDatabase::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsDatabase::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

const std::string* PrefsDatabase::FindString(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

std::string PrefsDatabase::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = FindString(key);
  return v ? *v : std::string(defaultValue);
}

void PrefsDatabase::SetInt(std::string_view key, int value) { Store(key, Value(value)); }

void PrefsDatabase::SetFloat(std::string_view key, float value) { Store(key, Value(value)); }

void PrefsDatabase::SetString(std::string_view key, std::string_view value) {
  Store(key, Value(std::string(value)));
}

void PrefsDatabase::Store(std::string_view key, Value value) {
  if (sql_) Write(key, value);
  // Memory takes the value even when the write failed: the session keeps it.
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

bool PrefsDatabase::Write(std::string_view key, const Value& value) {
  static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, Value>, int>);
  static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, Value>, float>);
  static_assert(std::is_same_v<std::variant_alternative_t<kKindString, Value>, std::string>);
  sqlite3_stmt* st = sql_->upsert;
  // A null pointer would bind SQL NULL, not the empty key.
  const char* keyData = key.data() ? key.data() : "";
  int rc = sqlite3_bind_text64(st, 1, keyData, key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      rc = std::isnan(*f) ? sqlite3_bind_null(st, 3) : sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      rc = sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // The message goes before reset, which may replace it.
  const std::string message = rc == SQLITE_OK ? std::string() : sql_->Message(rc);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);  // drop the pointers into the caller's strings
  if (rc == SQLITE_OK) return true;
  Log::Error("PrefsStore: could not save key \"" + std::string(key) + "\" to " + file_.string() + " (" + message +
             "); the value is kept for this session only");
  return false;
}

}  // namespace prowl
