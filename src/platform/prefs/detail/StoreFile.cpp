#include "platform/prefs/detail/StoreFile.h"

#include "platform/log/Log.h"
#include "platform/prefs/detail/WalCheck.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <climits>
#include <ctime>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace fp::detail {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 200;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  return fs::path(p.string() + suffix);
}

DirectoryWatch& watch() {
  static DirectoryWatch w;
  return w;
}

// Renames and fresh files only survive a power loss once their folder is synced too.
bool syncPath(const fs::path& p, bool directory) {
  const int fd = ::open(p.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  if (ok && directory && watch().afterFolderSync) watch().afterFolderSync(p);
  return ok;
}

void renameEntry(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (watch().beforeRename) watch().beforeRename(from, to);
  fs::rename(from, to, ec);
  if (!ec && watch().afterRename) watch().afterRename(from, to);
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
  // The file existed but held nothing at all: a first start cut short, or a full disk.
  bool empty = false;
};

// What stands at `p` when it is there but is not a regular file ("" otherwise). Opening a FIFO
// read-only would block for good, and a folder is nothing SQLite can use.
std::string irregularKind(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {};
  switch (st.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a named pipe";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "not a regular file";
  }
}

bool refuseIrregular(const fs::path& p) {
  const std::string kind = irregularKind(p);
  if (kind.empty()) return false;
  log::error("prefs: '{}' is {}, not a store file; left alone", p.string(), kind);
  return true;
}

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
  if (value.empty()) {
    r = querySqliteText(db.get(), "SELECT count(*) FROM sqlite_schema", value);
    if (!r.ok()) return failed(r);
    if (value == "0") return {std::move(db), "", false, true};
    return {nullptr, "it holds no preference table", true};
  }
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
  bool empty = false;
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
    empty = checked.empty;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  if ((flags & SQLITE_OPEN_READWRITE) == 0) return {std::move(db), "", false, empty};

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
  return {std::move(db), "", false, empty};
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
    renameEntry(from, withSuffix(target, side), ec);
    if (ec) {
      problem = fmt::format("cannot rename '{}': {}", from.string(), ec.message());
      return std::nullopt;
    }
  }
  renameEntry(file, target, ec);
  if (ec) {
    problem = fmt::format("cannot rename '{}': {}", file.string(), ec.message());
    return std::nullopt;
  }
  // Until its folder is synced the move can be lost with the power, and a store restored in its
  // place would come back as the damaged file.
  if (!syncPath(file.parent_path(), true)) {
    problem = fmt::format("cannot sync the folder of '{}': {}", file.string(), std::strerror(errno));
    return std::nullopt;
  }
  return target;
}

// Puts a copy of the good copy in place of `file` (write to a temp name, sync, rename).
bool restoreGoodCopy(const fs::path& file) {
  const fs::path good = withSuffix(file, kGoodCopySuffix);
  std::error_code ec;
  if (!fs::exists(good, ec) || refuseIrregular(good)) return false;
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
    renameEntry(tmp, file, ec);
  }
  if (ec) {
    log::error("prefs: cannot restore the last good copy '{}' to '{}': {}", good.string(),
               file.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  if (!syncPath(file.parent_path(), true)) {
    log::error("prefs: restored the last good copy '{}' to '{}' but cannot sync its folder: {}", good.string(),
               file.string(), std::strerror(errno));
    return false;
  }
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
    renameEntry(tmp, good, ec);
    if (ec) r = {SQLITE_IOERR, ec.message()};
  }
  if (!r.ok()) {
    log::warn("prefs: could not refresh the last good copy '{}': {}", good.string(), r.text);
    fs::remove(tmp, ec);
    return;
  }
  if (!syncPath(file.parent_path(), true))
    log::warn("prefs: the last good copy '{}' is written but its folder cannot be synced: {}", good.string(),
              std::strerror(errno));
}

// A free "<base><stamp>" name, "-2", "-3", ... added while taken.
fs::path freeName(const std::string& base) {
  fs::path target = base + utcStamp();
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + utcStamp() + "-" + std::to_string(n);
  return target;
}

// SQLite replays a log only up to its first bad frame and drops the rest in silence, then
// removes the log: say so, and keep a copy of the log as it was.
void keepDamagedLog(const fs::path& file) {
  const fs::path wal = withSuffix(file, "-wal");
  std::error_code ec;
  if (!fs::is_regular_file(wal, ec)) return;
  const WalReport report = checkWal(wal);
  if (!report.damaged) return;
  const fs::path copy = freeName(wal.string() + kCorruptSuffix);
  fs::copy_file(wal, copy, ec);
  if (!ec) syncPath(copy, false);
  log::error("prefs: the write-ahead log '{}' is damaged ({}); the changes past that point are lost; {}",
             wal.string(), report.problem,
             ec ? "could not keep a copy: " + ec.message() : "kept a copy as '" + copy.string() + "'");
}

// A connection to a file judged damaged, for reading what still reads; nothing is written to it.
SqliteDb openForSalvage(const fs::path& file) {
  for (const char* query : {"mode=ro", "immutable=1"}) {
    SqliteResult r;
    SqliteDb db = openSqlite(fileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, r);
    if (db) return db;
  }
  return nullptr;
}

// Copies every row that still reads from `damaged` into `into` (newest wins over what is there),
// in one transaction. A damaged page stops a scan, so the table is read from both ends and the
// rows between are looked up one by one. Returns the rows copied.
size_t salvageRows(sqlite3* into, const fs::path& damaged) {
  constexpr size_t kMaxLookups = 200000;
  constexpr long long kMaxGapLookups = 5000;
  SqliteDb from = openForSalvage(damaged);
  if (!from) return 0;
  SqliteResult r;
  SqliteStmt upsert = prepareSqlite(into,
                                    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                                    r);
  if (!r.ok() || !execSqlite(into, "BEGIN IMMEDIATE").ok()) return 0;
  size_t copied = 0;
  // Columns: rowid, key, kind, value.
  std::set<long long> done;  // rowids copied: the ways in overlap
  const auto copyRow = [&](sqlite3_stmt* row) {
    if (!done.insert(sqlite3_column_int64(row, 0)).second) return;
    const int kind = sqlite3_column_int(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT || kind < 0 || kind > 2) return;
    sqlite3_bind_value(upsert.get(), 1, sqlite3_column_value(row, 1));
    sqlite3_bind_int(upsert.get(), 2, kind);
    sqlite3_bind_value(upsert.get(), 3, sqlite3_column_value(row, 3));
    if (sqlite3_step(upsert.get()) == SQLITE_DONE) ++copied;
    sqlite3_reset(upsert.get());
    sqlite3_clear_bindings(upsert.get());
  };
  const auto scan = [&](const char* sql, long long bound, long long& last) {
    SqliteResult pr;
    SqliteStmt stmt = prepareSqlite(from.get(), sql, pr);
    if (!pr.ok()) return false;
    sqlite3_bind_int64(stmt.get(), 1, bound);
    int rc = 0;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      last = sqlite3_column_int64(stmt.get(), 0);
      copyRow(stmt.get());
    }
    return rc == SQLITE_DONE;
  };
  long long forward = 0, backward = LLONG_MAX;
  if (!scan("SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", LLONG_MIN, forward) &&
      !scan("SELECT rowid, key, kind, value FROM prefs WHERE rowid < ?1 ORDER BY rowid DESC", LLONG_MAX,
            backward)) {
    SqliteResult pr;
    SqliteStmt one = prepareSqlite(from.get(), "SELECT rowid, key, kind, value FROM prefs WHERE rowid = ?1", pr);
    const auto lookUp = [&](long long id) {
      sqlite3_bind_int64(one.get(), 1, id);
      if (sqlite3_step(one.get()) == SQLITE_ROW) copyRow(one.get());
      sqlite3_reset(one.get());
    };
    // The key index lists the rows between when its own pages read; the ids it names are
    // looked up, then (should the index be damaged too) the ids next to the ends of the scans.
    std::vector<long long> between;
    SqliteStmt ids = prepareSqlite(from.get(), "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1", pr);
    while (pr.ok() && sqlite3_step(ids.get()) == SQLITE_ROW && between.size() < kMaxLookups) {
      const long long id = sqlite3_column_int64(ids.get(), 0);
      if (id > forward && id < backward) between.push_back(id);
    }
    pr = {};
    one = prepareSqlite(from.get(), "SELECT rowid, key, kind, value FROM prefs WHERE rowid = ?1", pr);
    for (size_t i = 0; pr.ok() && i < between.size(); ++i) lookUp(between[i]);
    for (long long id = forward + 1; pr.ok() && id < backward && id - forward <= kMaxGapLookups; ++id) lookUp(id);
  }
  if (!execSqlite(into, "COMMIT").ok()) {
    execSqlite(into, "ROLLBACK");
    return 0;
  }
  return copied;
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
  for (const char* side : {"", "-wal", "-shm"})
    if (refuseIrregular(withSuffix(file, side))) return nullptr;
  const bool haveGood = fs::exists(withSuffix(file, kGoodCopySuffix), ec);
  if (!fs::exists(file, ec) && haveGood) {
    log::warn("prefs: the store file '{}' is missing", file.string());
    restoreGoodCopy(file);
  }
  keepDamagedLog(file);

  Attempt attempt = tryOpen(file, kFlags);
  if (attempt.db && attempt.empty && haveGood) {
    // Only a start cut short before its first values leaves an empty file, and a good copy is
    // taken after a start: this file was emptied since. Nothing in it to keep aside.
    attempt.db.reset();
    log::warn("prefs: the store file '{}' is empty", file.string());
    for (const char* side : {"-wal", "-shm"}) fs::remove(withSuffix(file, side), ec);
    restoreGoodCopy(file);
    attempt = tryOpen(file, kFlags);
  } else if (attempt.db && attempt.empty) {
    log::info("prefs: the store file '{}' is empty (a first start cut short); starting a fresh store",
              file.string());
  }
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
    if (!restoreGoodCopy(file)) {
      if (fs::exists(withSuffix(file, kGoodCopySuffix), ec))
        log::warn("prefs: could not put back the last good copy of '{}'; starting a fresh store", file.string());
      else
        log::warn("prefs: no usable last good copy of '{}'; starting a fresh store", file.string());
    }
    attempt = tryOpen(file, kFlags);
    if (attempt.db) {
      if (const size_t recovered = salvageRows(attempt.db.get(), *moved))
        log::warn("prefs: recovered {} values from the damaged file '{}'", recovered, moved->string());
      else
        log::info("prefs: no values could be read from the damaged file '{}'", moved->string());
    }
  }
  if (!attempt.db) {
    log::error("prefs: cannot open the store file '{}': {}", file.string(), attempt.problem);
    return nullptr;
  }
  refreshGoodCopy(attempt.db.get(), file);
  return std::move(attempt.db);
}

namespace {

SqliteDb openReadOnly(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec) || !irregularKind(file).empty() || !irregularKind(withSuffix(file, "-wal")).empty())
    return nullptr;
  // mode=ro still sees the -wal; immutable needs nothing of the folder but misses the -wal.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    Attempt a = tryOpen(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, query);
    if (a.db && a.empty) return nullptr;
    if (a.db) return std::move(a.db);
  }
  return nullptr;
}

}  // namespace

void setDirectoryWatch(DirectoryWatch w) { watch() = std::move(w); }

FolderLock lockDataFolder(const fs::path& dir) {
  std::error_code ec;
  if (fs::create_directories(dir, ec)) syncPath(dir.parent_path(), true);
  return FolderLock(dir);
}

SqliteDb openStoreFileReadOnly(const fs::path& dir) { return openReadOnly(dir / kStoreFileName); }

SqliteDb openGoodCopyReadOnly(const fs::path& dir) {
  return openReadOnly(withSuffix(dir / kStoreFileName, kGoodCopySuffix));
}

}  // namespace fp::detail
