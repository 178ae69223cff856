#include "platform/prefs/detail/StoreFile.h"

#include "platform/log/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

namespace fp::detail {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 200;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  return fs::path(p.string() + suffix);
}

// Renames and fresh files only survive a power loss once their folder is synced too.
void syncPath(const fs::path& p, bool directory) {
  const int fd = ::open(p.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// The outcome of one attempt at a file: a ready connection, or why not and whether the file
// itself is at fault (then it is moved aside) rather than the machine (then it is left alone).
struct Attempt {
  SqliteDb db;
  std::string problem;
  bool damaged = false;
};

// A file that cannot be opened at all (permissions, a read-only folder) is the machine's fault.
bool isDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    case SQLITE_IOERR:
      return code == SQLITE_IOERR_SHORT_READ || code == SQLITE_IOERR_READ;
    default:
      return false;
  }
}

Attempt failed(const SqliteResult& r) {
  return {nullptr, r.text, isDamage(r.code)};
}

// Checks an existing file without writing to it, so that a damaged one is moved aside as it was.
Attempt checkContents(SqliteDb db) {
  std::string value;
  SqliteResult r = querySqliteText(db.get(), "PRAGMA quick_check", value);
  if (!r.ok()) return failed(r);
  if (value != "ok") {
    std::string oneLine = value.substr(0, 300);
    for (char& c : oneLine)
      if (c == '\n') c = ' ';
    return {nullptr, "integrity check failed: " + oneLine, true};
  }
  r = querySqliteText(db.get(),
                      "SELECT name FROM sqlite_schema WHERE type='table' AND name='prefs'", value);
  if (!r.ok()) return failed(r);
  if (value.empty()) return {nullptr, "it holds no preference table", true};
  SqliteStmt probe = prepareSqlite(db.get(), "SELECT key, kind, value FROM prefs", r);
  if (!r.ok()) return {nullptr, "unexpected table layout: " + r.text, true};
  return {std::move(db), "", false};
}

std::string fileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri + "?" + std::string(query);
}

// `uriQuery` (with SQLITE_OPEN_URI in flags) opens the file with those URI parameters.
Attempt tryOpen(const fs::path& file, int flags, std::string_view uriQuery = {}) {
  std::error_code ec;
  const bool existed = fs::exists(file, ec);
  SqliteResult r;
  SqliteDb db = openSqlite(uriQuery.empty() ? file.string() : fileUri(file, uriQuery), flags, r);
  if (!db) return failed(r);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (existed) {
    // Closing checkpoints the -wal into the file and removes it: not for a file being judged.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Attempt checked = checkContents(std::move(db));
    if (!checked.db) return checked;
    db = std::move(checked.db);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  if ((flags & SQLITE_OPEN_READWRITE) == 0) return {std::move(db), "", false};

  std::string mode;
  r = querySqliteText(db.get(), "PRAGMA journal_mode=WAL", mode);
  if (!r.ok()) return failed(r);
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    log::error("prefs: '{}' can only be opened read-only; changes are kept in memory",
               file.string());
  if (mode != "wal")
    log::warn("prefs: '{}' runs in journal mode '{}', not WAL", file.string(), mode);
  r = execSqlite(db.get(), "PRAGMA synchronous=FULL");
  if (r.ok()) r = execSqlite(db.get(), kCreateTable);
  if (!r.ok()) return failed(r);
  return {std::move(db), "", false};
}

// Renames `file` and its -wal and -shm to one free "<file>.corrupt-<stamp>" name.
std::optional<fs::path> moveAside(const fs::path& file, std::string& problem) {
  const std::string base = file.string() + kCorruptSuffix + utcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  // The -wal first: a stale one left beside a fresh store would be replayed into it.
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path from = withSuffix(file, side);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, withSuffix(target, side), ec);
    if (ec) {
      problem = fmt::format("cannot rename '{}': {}", from.string(), ec.message());
      return std::nullopt;
    }
  }
  fs::rename(file, target, ec);
  if (ec) {
    problem = fmt::format("cannot rename '{}': {}", file.string(), ec.message());
    return std::nullopt;
  }
  syncPath(file.parent_path(), true);
  return target;
}

// Puts a copy of the good copy in place of `file` (write to a temp name, sync, rename).
bool restoreGoodCopy(const fs::path& file) {
  const fs::path good = withSuffix(file, kGoodCopySuffix);
  std::error_code ec;
  if (!fs::exists(good, ec)) return false;
  Attempt check = tryOpen(good, SQLITE_OPEN_READONLY);
  if (!check.db) {
    std::string problem;
    const auto moved = moveAside(good, problem);
    log::error("prefs: the last good copy '{}' is damaged too ({}); {}", good.string(),
               check.problem,
               moved ? fmt::format("moved it to '{}'", moved->string()) : problem);
    return false;
  }
  check.db.reset();
  const fs::path tmp = withSuffix(file, ".restore-tmp");
  fs::copy_file(good, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    syncPath(tmp, false);
    fs::rename(tmp, file, ec);
  }
  if (ec) {
    log::error("prefs: cannot restore the last good copy '{}' to '{}': {}", good.string(),
               file.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  syncPath(file.parent_path(), true);
  log::warn("prefs: restored the last good copy '{}' to '{}'", good.string(), file.string());
  return true;
}

// Copies the open store to "<file>.good" through the backup API, atomically.
void refreshGoodCopy(sqlite3* source, const fs::path& file) {
  const fs::path good = withSuffix(file, kGoodCopySuffix);
  const fs::path tmp = withSuffix(good, ".tmp");
  std::error_code ec;
  fs::remove(tmp, ec);
  fs::remove(withSuffix(tmp, "-journal"), ec);
  SqliteResult r;
  {
    SqliteDb dest = openSqlite(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, r);
    if (dest) {
      sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", source, "main");
      if (!backup) {
        r = lastSqliteError(dest.get(), sqlite3_extended_errcode(dest.get()));
      } else {
        sqlite3_backup_step(backup, -1);
        const int rc = sqlite3_backup_finish(backup);
        r = rc == SQLITE_OK ? SqliteResult{} : lastSqliteError(dest.get(), rc);
      }
      // A plain rollback-journal file: it is read alone, without -wal or -shm beside it.
      if (r.ok()) r = execSqlite(dest.get(), "PRAGMA journal_mode=DELETE");
    }
  }
  if (r.ok()) {
    syncPath(tmp, false);
    fs::rename(tmp, good, ec);
    if (ec) r = {SQLITE_IOERR, ec.message()};
  }
  if (!r.ok()) {
    log::warn("prefs: could not refresh the last good copy '{}': {}", good.string(), r.text);
    fs::remove(tmp, ec);
    return;
  }
  syncPath(file.parent_path(), true);
}

}  // namespace

SqliteDb openStoreFile(const fs::path& dir) {
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::error_code ec;
  if (fs::create_directories(dir, ec)) syncPath(dir.parent_path(), true);
  if (ec) {
    log::error("prefs: cannot create the data folder '{}': {}", dir.string(), ec.message());
    return nullptr;
  }
  const fs::path file = dir / kStoreFileName;
  if (!fs::exists(file, ec) && fs::exists(withSuffix(file, kGoodCopySuffix), ec)) {
    log::warn("prefs: the store file '{}' is missing", file.string());
    restoreGoodCopy(file);
  }

  Attempt attempt = tryOpen(file, kFlags);
  if (!attempt.db && attempt.damaged) {
    std::string problem;
    const auto moved = moveAside(file, problem);
    if (!moved) {
      log::error("prefs: the store file '{}' is damaged ({}) and could not be moved aside: {}",
                 file.string(), attempt.problem, problem);
      return nullptr;
    }
    log::error("prefs: the store file '{}' is damaged ({}); moved it to '{}'", file.string(),
               attempt.problem, moved->string());
    if (!restoreGoodCopy(file))
      log::warn("prefs: no usable last good copy of '{}'; starting a fresh store", file.string());
    attempt = tryOpen(file, kFlags);
  }
  if (!attempt.db) {
    log::error("prefs: cannot open the store file '{}': {}", file.string(), attempt.problem);
    return nullptr;
  }
  refreshGoodCopy(attempt.db.get(), file);
  return std::move(attempt.db);
}

SqliteDb openStoreFileReadOnly(const fs::path& dir) {
  const fs::path file = dir / kStoreFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return nullptr;
  // mode=ro still sees the -wal; immutable needs nothing of the folder but misses the -wal.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    Attempt a = tryOpen(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, query);
    if (a.db) return std::move(a.db);
  }
  return nullptr;
}

}  // namespace fp::detail
