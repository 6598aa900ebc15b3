#include "engine/storage/sqlite_settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Creates every missing component with user-only permissions; leaves existing ones alone.
bool MakeDirectory(const std::string& directory, std::string& reason) {
  for (std::size_t end = 1; end <= directory.size(); ++end) {
    if (end != directory.size() && directory[end] != '/') continue;
    std::string prefix = directory.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = prefix + ": " + ErrnoText();
      return false;
    }
  }
  struct stat st;
  if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    reason = "not a directory";
    return false;
  }
  return true;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the store file and its journal companions to one unused ".corrupt-<time>" name, so
// the companions still belong to the moved file and nothing of it is deleted.
bool MoveAside(const std::string& path, std::string& movedTo) {
  std::string base = path + ".corrupt-" + UtcStamp();
  movedTo = base;
  for (int n = 2; Exists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);
  if (Exists(path) && std::rename(path.c_str(), movedTo.c_str()) != 0) {
    Log::Error("Settings store " + path + " cannot be moved aside: " + ErrnoText());
    return false;
  }
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    std::string from = path + companion;
    if (Exists(from) && std::rename(from.c_str(), (movedTo + companion).c_str()) != 0) {
      Log::Error("Settings store file " + from + " cannot be moved aside: " + ErrnoText());
      return false;
    }
  }
  return true;
}

// False when the file could be read and is not a SQLite database; `readable` tells the two
// apart from a file that could not be read at all, which says nothing about its content.
bool HasDatabaseHeader(const std::string& path, bool& readable, std::string& reason) {
  static constexpr char header[] = "SQLite format 3";  // 16 bytes with its terminating NUL
  char bytes[sizeof header] = {};
  readable = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = ErrnoText();
    return false;
  }
  ssize_t got = ::read(fd, bytes, sizeof bytes);
  int readErrno = errno;
  ::close(fd);
  if (got < 0) {
    reason = std::strerror(readErrno);
    return false;
  }
  readable = true;
  if (got != static_cast<ssize_t>(sizeof bytes) || std::memcmp(bytes, header, sizeof header) != 0) {
    reason = "not a SQLite database";
    return false;
  }
  return true;
}

// Only these say that the file itself is damaged or foreign; every other failure (a full
// disk, I/O errors, locks, a read-only file or mount, running out of memory) may pass.
bool MeansBadFile(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (code " +
         std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// SQLite would create the file with the umask's permissions; the saved game is private. The
// directory is synced so the new file's name survives a power cut.
bool CreatePrivateFile(const std::string& path, std::string& reason) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = ErrnoText();
    return false;
  }
  ::fsync(fd);
  ::close(fd);
  std::string directory = path.substr(0, path.find_last_of('/') + 1);
  int dirFd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

std::string SqliteSettingsStore::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid for XDG variables and are ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/checkers3d";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && home[0] ? home : "";
  if (homeDir.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
      homeDir = entry->pw_dir;
  }
  if (homeDir.empty()) return "";
  return homeDir + "/.local/share/checkers3d";
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& directory,
                                                               std::string* problem) {
  auto failed = [problem](const std::string& message) {
    if (problem) {
      *problem = message;
    } else {
      Log::Error(message);
    }
    return nullptr;
  };
  std::string reason;
  if (directory.empty() || !MakeDirectory(directory, reason)) {
    return failed("Settings directory \"" + directory + "\" cannot be used: " + reason);
  }
  std::string path = directory + (directory.back() == '/' ? "" : "/") + FileName;
  OpenFailure failure;
  if (auto store = TryOpen(path, failure)) return store;
  if (!failure.FileIsBad) {
    // A full disk, a lock held by another copy of the game, a read-only file: the file may
    // well be fine, so it stays where it is.
    return failed("Settings store " + path + " cannot be opened now (" + failure.Reason +
                  "); it is left as it is");
  }

  std::string movedTo;
  if (!MoveAside(path, movedTo)) return failed("Settings store " + path + " cannot be used");
  Log::Error("Settings store " + path + " cannot be used (" + failure.Reason + "); moved it to " +
             movedTo + " and started a fresh store");
  auto store = TryOpen(path, failure);
  if (!store)
    return failed("Fresh settings store " + path + " cannot be opened: " + failure.Reason);
  return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::TryOpen(const std::string& path,
                                                                  OpenFailure& failure) {
  failure = {"", false};
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      failure = {"not a regular file", true};
      return nullptr;
    }
    // Decided before SQLite sees the file: on closing a file it cannot use, SQLite would
    // empty the write-ahead log that belongs to it, and that log is to be kept aside too.
    bool readable = false;
    if (st.st_size > 0 && !HasDatabaseHeader(path, readable, failure.Reason)) {
      failure.FileIsBad = readable;
      return nullptr;
    }
  } else if (!CreatePrivateFile(path, failure.Reason)) {
    return nullptr;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    failure = {db ? Describe(db) : "out of memory", MeansBadFile(rc)};
    sqlite3_close(db);
    return nullptr;
  }
  // Owns db from here on, so every early return closes it.
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, db));
  if (sqlite3_db_readonly(db, "main") == 1) {
    failure.Reason = "the file is read-only";
    return nullptr;
  }
  if (!store->Prepare(failure)) return nullptr;
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db)
    : _path(std::move(path)), _db(db) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  for (sqlite3_stmt* statement :
       {_exists, _select, _upsert, _delete, _begin, _commit, _rollback, _all}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(_db);
}

bool SqliteSettingsStore::Prepare(OpenFailure& failure) {
  auto fail = [&] {
    failure = {Describe(_db), MeansBadFile(sqlite3_extended_errcode(_db))};
    return false;
  };
  sqlite3_busy_timeout(_db, 500);
  // journal_mode reads the file header first, so a damaged header fails here.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
  if (sqlite3_exec(_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  // The store holds a few keys, so checking every page at start costs next to nothing and
  // catches damage before the game reads from it.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
      sqlite3_step(check) != SQLITE_ROW) {
    sqlite3_finalize(check);
    return fail();
  }
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  if (verdict != "ok") {
    failure = {verdict, true};
    return false;
  }
  struct Statement {
    sqlite3_stmt** Target;
    const char* Sql;
  };
  for (const Statement& s : {
           Statement{&_exists, "SELECT 1 FROM settings WHERE key = ?1"},
           Statement{&_select, "SELECT value FROM settings WHERE key = ?1"},
           Statement{&_upsert,
                     "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
           Statement{&_delete, "DELETE FROM settings WHERE key = ?1"},
           Statement{&_begin, "BEGIN IMMEDIATE"},
           Statement{&_commit, "COMMIT"},
           Statement{&_rollback, "ROLLBACK"},
           Statement{&_all, "SELECT key, value FROM settings"},
       }) {
    // A table of this name but another shape fails here: another program's database.
    if (int rc = sqlite3_prepare_v3(_db, s.Sql, -1, SQLITE_PREPARE_PERSISTENT, s.Target, nullptr);
        rc != SQLITE_OK) {
      fail();
      failure.FileIsBad = failure.FileIsBad || rc == SQLITE_ERROR;
      return false;
    }
  }
  return true;
}

bool SqliteSettingsStore::Has(const std::string& key) const {
  Bind(_exists, 1, key);
  int rc = sqlite3_step(_exists);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Settings store cannot look up \"" + key + "\": " + sqlite3_errmsg(_db));
  }
  sqlite3_reset(_exists);
  sqlite3_clear_bindings(_exists);
  return rc == SQLITE_ROW;
}

std::optional<std::string> SqliteSettingsStore::Get(const std::string& key) const {
  Bind(_select, 1, key);
  std::optional<std::string> value;
  int rc = sqlite3_step(_select);
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(_select, 0));
    int size = sqlite3_column_bytes(_select, 0);
    value = text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
  } else if (rc != SQLITE_DONE) {
    Log::Error("Settings store cannot read \"" + key + "\": " + sqlite3_errmsg(_db));
  }
  sqlite3_reset(_select);
  sqlite3_clear_bindings(_select);
  return value;
}

bool SqliteSettingsStore::Set(const std::string& key, const std::string& value) {
  return Run(_upsert, key, &value, "write");
}

bool SqliteSettingsStore::Delete(const std::string& key) {
  return Run(_delete, key, nullptr, "delete");
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, const std::string& key,
                              const std::string* value, const char* what) {
  Bind(statement, 1, key);
  if (value) Bind(statement, 2, *value);
  // One statement outside a transaction commits on its own: on disk, or not at all.
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    // Values may be secrets, so only the key is logged.
    Log::Error(std::string("Settings store cannot ") + what + " \"" + key +
               "\": " + sqlite3_errmsg(_db));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::Apply(const std::vector<SettingsChange>& changes) {
  std::string problem;
  if (Commit(changes, problem)) return true;
  Log::Error("Settings store cannot write " + std::to_string(changes.size()) +
             " changes: " + problem);
  return false;
}

bool SqliteSettingsStore::Commit(const std::vector<SettingsChange>& changes, std::string& problem) {
  auto step = [this](sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
  };
  if (!step(_begin)) {
    problem = Describe(_db);
    return false;
  }
  for (const SettingsChange& change : changes) {
    sqlite3_stmt* statement = change.Value ? _upsert : _delete;
    Bind(statement, 1, change.Key);
    if (change.Value) Bind(statement, 2, *change.Value);
    if (!step(statement)) {
      // Values may be secrets, so only the key is named.
      problem = "\"" + change.Key + "\": " + Describe(_db);
      step(_rollback);
      return false;
    }
  }
  if (!step(_commit)) {
    problem = Describe(_db);
    step(_rollback);
    return false;
  }
  return true;
}

std::unordered_map<std::string, std::string> SqliteSettingsStore::ReadAll() const {
  std::unordered_map<std::string, std::string> values;
  while (sqlite3_step(_all) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(_all, 0));
    std::string keyText =
        key ? std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(_all, 0))) : "";
    const auto* value = static_cast<const char*>(sqlite3_column_blob(_all, 1));
    values[keyText] =
        value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(_all, 1))) : "";
  }
  sqlite3_reset(_all);
  return values;
}

}  // namespace engine
