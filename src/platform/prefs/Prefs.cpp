/*
 * Keeps the game's preferences in a map that answers the reads, and mirrors changes into one
 * SQLite table. A change outside a batch tries its row on disk, then updates the map, and settle()
 * notes whether the disk took it. Refused changes are remembered by key alone, so a retry writes
 * whatever the map holds by then. Inside a Batch only the map changes, until the outermost one
 * ends and commitBatch() sends everything in one transaction. Without a connection the same calls
 * work on the map alone, which is why the write paths test db_ first.
 */
#include "platform/prefs/Prefs.h"

#include "platform/log/Log.h"
#include "platform/prefs/detail/StoreFile.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace fp {
namespace {

namespace fs = std::filesystem;

// Stored in the kind column; the order matches Prefs::Value.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
// Indexed by Value::index() in get(), so the names must keep the variant's order: a stored float
// has index 1 and logs as "float".
constexpr const char* kKindNames[] = {"int", "float", "string"};

// The slot is built on the first call, so code that runs during static initialisation can use it
// too. It stays null until install() or current() fills it.
std::unique_ptr<Prefs>& currentSlot() {
  static std::unique_ptr<Prefs> slot;
  return slot;
}

}  // namespace

Prefs::Values Prefs::loadValues(sqlite3* db, const fs::path& file) {
  Values values;
  detail::SqliteResult r;
  detail::SqliteStmt select = detail::prepareSqlite(db, "SELECT key, kind, value FROM prefs", r);
  // Starting from SQLITE_ROW lets the loop take its first step. A failed prepare puts its own code
  // here instead, so the loop is skipped and the check after it logs the error.
  int rc = r.ok() ? SQLITE_ROW : r.code;
  while (r.ok() && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string key = keyText ? keyText : "";
    const int kind = sqlite3_column_int(row, 1);
    switch (kind) {
      case kInt: {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // Read as 64 bits so that a number too large is noticed rather than cut down: with a
        // 32-bit int, 2147483648 is one past INT_MAX and the key is left out.
        if (v < INT_MIN || v > INT_MAX)
          log::warn("prefs: key '{}' in '{}' holds {}, out of int range; ignored", key,
                    file.string(), v);
        else
          values.insert_or_assign(key, static_cast<int>(v));
        break;
      }
      case kFloat:
        values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(row, 2)));
        break;
      case kString: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // Asked after the text, so this is the length of that UTF-8 form in bytes. Passing it on
        // keeps strings with zero bytes inside whole.
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
        values.insert_or_assign(key, std::string(text ? text : "", text ? size : 0));
        break;
      }
      default:
        log::warn("prefs: key '{}' in '{}' has unknown kind {}; ignored", key, file.string(), kind);
    }
  }
  // Only SQLITE_DONE means that every row was seen. After any other end the values read so far are
  // still returned.
  if (rc != SQLITE_DONE)
    log::error("prefs: reading '{}' stopped early after {} values: {}", file.string(),
               values.size(), r.ok() ? sqlite3_errmsg(db) : r.text);
  return values;
}

Prefs::Prefs() = default;

// Members are initialised in the order the class declares them, not the order written here.
// values_ comes before db_ and file_, so both arguments are read before they are moved from;
// declaring values_ after them would break the load.
Prefs::Prefs(detail::SqliteDb db, fs::path file)
    : values_(loadValues(db.get(), file)), db_(std::move(db)), file_(std::move(file)) {
  detail::SqliteResult r;
  upsert_ = detail::prepareSqlite(db_.get(),
                                  "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                                  r);
  // Prepared only if the first statement was, so that r still holds the first error for the log
  // line.
  if (r.ok()) erase_ = detail::prepareSqlite(db_.get(), "DELETE FROM prefs WHERE key = ?1", r);
  if (!r.ok()) {
    log::error("prefs: cannot prepare writes to '{}': {}; keeping values in memory only",
               file_.string(), r.text);
    // The statements belong to the connection and go before it. A null db_ is what turns the store
    // memory-only; the values already loaded stay. file_ is cleared last because the log line
    // above needs it.
    upsert_.reset();
    erase_.reset();
    db_.reset();
    file_.clear();
  }
}

Prefs::~Prefs() {
  // No retry is needed when the disk is up to date. Otherwise one more try is made, and what is
  // still refused is named in the log, since the map is about to go.
  if (!db_ || pendingWrites() == 0) return;
  retryPending();
  if (pendingWrites() == 0) return;
  std::string keys;
  for (const std::string& k : pending_) keys += (keys.empty() ? "'" : ", '") + k + "'";
  log::error("prefs: closing '{}' with changes the disk refused ({}{}): {}", file_.string(),
             pendingClear_ ? "a delete-all, " : "", keys, error_);
}

std::unique_ptr<Prefs> Prefs::open(const fs::path& dataDir) {
  const fs::path file = dataDir / detail::kStoreFileName;
  // Taken before the store file is opened, so a second run turns to the read-only path without
  // opening the file for writing.
  detail::FolderLock lock = detail::lockDataFolder(dataDir);
  if (lock.state() == detail::FolderLock::State::InUse) {
    auto prefs = std::make_unique<Prefs>();
    prefs->folderInUse_ = true;
    if (detail::SqliteDb readOnly = detail::openStoreFileReadOnly(dataDir))
      prefs->values_ = loadValues(readOnly.get(), file);
    log::error("prefs: the data folder '{}' is in use by another run of the game; this one plays with its "
               "progress in memory ({} values loaded) and stores nothing",
               dataDir.string(), prefs->values_.size());
    return prefs;
  }
  // Only InUse keeps this run from writing. Where no lock can be had, the store opens as usual.
  if (lock.state() == detail::FolderLock::State::Unavailable)
    log::debug("prefs: the data folder is not locked: {}", lock.why());
  if (detail::SqliteDb db = detail::openStoreFile(dataDir)) {
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    auto prefs = std::unique_ptr<Prefs>(new Prefs(std::move(db), file));
    prefs->lock_ = std::move(lock);
    return prefs;
  }
  auto prefs = std::make_unique<Prefs>();
  // The player's progress still shows this session even when the file cannot be written.
  if (detail::SqliteDb readOnly = detail::openStoreFileReadOnly(dataDir)) {
    prefs->values_ = loadValues(readOnly.get(), file);
    log::error("prefs: loaded {} values from '{}' read-only; running memory-only, changes will "
               "not survive a restart",
               prefs->values_.size(), file.string());
  } else if (detail::SqliteDb good = detail::openGoodCopyReadOnly(dataDir)) {
    // loadValues() uses this path in its messages only; the rows come from the connection.
    const fs::path goodFile = fs::path(file.string() + detail::kGoodCopySuffix);
    prefs->values_ = loadValues(good.get(), goodFile);
    log::error("prefs: loaded {} values from the last good copy '{}' read-only; running "
               "memory-only, changes will not survive a restart",
               prefs->values_.size(), goodFile.string());
  } else {
    log::error("prefs: no usable store file in '{}'; running memory-only, changes will not "
               "survive a restart",
               dataDir.string());
  }
  return prefs;
}

template <class T> T Prefs::get(std::string_view key, T def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  // Kinds are not converted: after setInt(key, 3), getFloat(key, 0.5f) returns 0.5.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  log::debug("prefs: key '{}' holds a {} value, read as {}; using the default", key,
             kKindNames[it->second.index()], kKindNames[Value(T{}).index()]);
  return def;
}

int Prefs::getInt(std::string_view key, int def) const { return get<int>(key, def); }
float Prefs::getFloat(std::string_view key, float def) const { return get<float>(key, def); }
std::string Prefs::getString(std::string_view key, std::string_view def) const {
  return get<std::string>(key, std::string(def));
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::setInt(std::string_view key, int value) { put(key, value); }
void Prefs::setFloat(std::string_view key, float value) { put(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) {
  // A string_view does not turn into a std::string by itself, so the copy is made here and then
  // moved along.
  put(key, std::string(value));
}

void Prefs::put(std::string_view key, Value value) {
  // Only the key is noted, as commitBatch() looks the value up in the map. Setting one key to 1
  // and then 2 in a batch writes a single row with 2.
  if (batchDepth_ > 0) {
    values_.insert_or_assign(std::string(key), std::move(value));
    batchKeys_.emplace(key);
    return;
  }
  // Memory-only counts as written, so no error is logged. The row is written before the value is
  // moved into the map below.
  const bool written = !db_ || writeRow(key, value);
  if (!written)
    log::error("prefs: could not store '{}' in '{}': {}; the new value is kept in memory and "
               "written again on the next change",
               key, file_.string(), error_);
  values_.insert_or_assign(std::string(key), std::move(value));
  settle(key, written);
}

void Prefs::deleteKey(std::string_view key) {
  if (batchDepth_ > 0) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // The key is now in batchKeys_ but not in the map, which commitBatch() reads as a delete.
    batchKeys_.emplace(key);
    return;
  }
  // Erased on disk even when the map lacks it: the load skips rows it cannot read.
  const bool written = !db_ || eraseRow(key);
  if (!written)
    log::error("prefs: could not delete '{}' from '{}': {}; it is gone in memory and deleted "
               "again on the next change",
               key, file_.string(), error_);
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  settle(key, written);
}

void Prefs::deleteAll() {
  if (batchDepth_ > 0) {
    values_.clear();
    // Earlier changes in the batch no longer matter. Later sets still count: deleteAll() and then
    // setInt("coins", 5) leaves a table with only that row.
    batchKeys_.clear();
    batchClear_ = true;
    return;
  }
  values_.clear();
  pending_.clear();
  // Set before the disk is tried, so that retryPending() takes the rewriteAll() path; with the map
  // empty, that just empties the table.
  pendingClear_ = true;
  if (!db_) {
    // No disk will ever take this change, and pendingWrites() would otherwise go on reporting 1.
    pendingClear_ = false;
    return;
  }
  retryPending();
  if (pendingClear_)
    log::error("prefs: could not delete all values from '{}': {}; deleted again on the next "
               "change",
               file_.string(), error_);
  else
    dataFolderWritten();
}

void Prefs::settle(std::string_view key, bool written) {
  if (!db_) return;
  if (!written) {
    pending_.emplace(key);
    return;
  }
  // The row now holds the newest state of this key, which makes an older refused change to it
  // obsolete.
  if (const auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
  dataFolderWritten();
  // The disk took this change, so it may take the ones it refused before.
  if (pendingWrites() > 0) {
    const std::size_t before = pendingWrites();
    retryPending();
    if (pendingWrites() == 0)
      log::info("prefs: wrote the {} changes held in memory to '{}'", before, file_.string());
  }
}

void Prefs::retryPending() {
  // A refused delete-all goes first and covers the single keys as well. Retrying only those would
  // leave rows on disk that the map no longer has.
  if (pendingClear_) {
    if (rewriteAll()) {
      pendingClear_ = false;
      pending_.clear();
    }
    return;
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    // pending_ holds no values: a key found in the map is written, a key missing from it is
    // deleted.
    const auto value = values_.find(*it);
    const bool ok = value == values_.end() ? eraseRow(*it) : writeRow(*it, value->second);
    if (!ok) return;  // the disk still refuses; the rest wait for the next change
    it = pending_.erase(it);
  }
}

// Always returns false, so a caller can store the error and report failure in one expression.
bool Prefs::fail(std::string error) {
  error_ = std::move(error);
  return false;
}

// Runs the bound statement once and leaves it ready for the next use.
bool Prefs::stepOnce(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  // The text is copied before the calls below can change the connection's last error.
  const std::string error = rc == SQLITE_DONE ? "" : detail::sqliteErrorText(db_.get());
  sqlite3_reset(stmt);
  // A reset alone keeps the bound values, so they are cleared separately.
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || fail(error);
}

bool Prefs::writeRow(std::string_view key, const Value& value) {
  sqlite3_stmt* stmt = upsert_.get();
  // The key need not end in a zero byte, so its length is passed. SQLITE_TRANSIENT makes SQLite
  // take its own copy.
  int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // A float widens to a double without loss, and loadValues() narrows it again.
      rc = sqlite3_bind_double(stmt, 3, *f);
    } else {
      const std::string& text = std::get<std::string>(value);
      rc = sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  if (rc != SQLITE_OK) {
    const std::string error = detail::sqliteErrorText(db_.get());
    sqlite3_clear_bindings(stmt);
    return fail(error);
  }
  return stepOnce(stmt);
}

bool Prefs::eraseRow(std::string_view key) {
  sqlite3_stmt* stmt = erase_.get();
  if (sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    return fail(detail::sqliteErrorText(db_.get()));
  return stepOnce(stmt);
}

// Makes the table match the map in one transaction, after a delete-all the disk refused.
bool Prefs::rewriteAll() {
  // IMMEDIATE asks for the write lock at once, so a refusal comes before any row is touched.
  detail::SqliteResult r = detail::execSqlite(db_.get(), "BEGIN IMMEDIATE");
  if (!r.ok()) return fail(r.text);
  r = detail::execSqlite(db_.get(), "DELETE FROM prefs");
  bool ok = r.ok() || fail(r.text);
  for (auto it = values_.begin(); ok && it != values_.end(); ++it)
    ok = writeRow(it->first, it->second);
  if (ok) {
    r = detail::execSqlite(db_.get(), "COMMIT");
    if (r.ok()) return true;
    fail(r.text);
  }
  // Reached after a failed COMMIT too. It brings the deleted rows back, and its own result is
  // dropped so that error_ keeps the first cause.
  detail::execSqlite(db_.get(), "ROLLBACK");
  return false;
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }

Prefs::Batch::~Batch() {
  // With two nested batches the depth goes 2, 1, 0, and only the last step writes.
  if (--prefs_.batchDepth_ == 0) prefs_.commitBatch();
}

void Prefs::commitBatch() {
  std::set<std::string, std::less<>> keys = std::move(batchKeys_);
  // A moved-from set may hold anything, so it is emptied for the next batch.
  batchKeys_.clear();
  const bool clear = std::exchange(batchClear_, false);
  if (!db_ || (keys.empty() && !clear)) return;
  if (clear) {
    // The whole table follows the map, as after a refused delete-all.
    pending_.clear();
    pendingClear_ = true;
    retryPending();
    if (pendingClear_)
      log::error("prefs: could not write a batch of changes with a delete-all to '{}': {}; kept in "
                 "memory and written again on the next change",
                 file_.string(), error_);
    else
      dataFolderWritten();
    return;
  }
  detail::SqliteResult r = detail::execSqlite(db_.get(), "BEGIN IMMEDIATE");
  bool ok = r.ok() || fail(r.text);
  for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
    // Looked up now rather than at the time of the set, so each key is handled once, with its
    // final state.
    const auto value = values_.find(*it);
    ok = value == values_.end() ? eraseRow(*it) : writeRow(*it, value->second);
  }
  if (ok) {
    r = detail::execSqlite(db_.get(), "COMMIT");
    ok = r.ok() || fail(r.text);
  }
  if (!ok) {
    detail::execSqlite(db_.get(), "ROLLBACK");
    std::string names;
    for (const std::string& k : keys) names += (names.empty() ? "'" : ", '") + k + "'";
    log::error("prefs: could not store {} in '{}': {}; the new values are kept in memory and written "
               "again on the next change",
               names, file_.string(), error_);
    // The rollback undid every row, so all keys of the batch wait, including those whose own write
    // had worked.
    pending_.insert(keys.begin(), keys.end());
    return;
  }
  // These rows now match the map, so refusals from before the batch are settled for the same keys.
  for (const std::string& k : keys) pending_.erase(k);
  dataFolderWritten();
  if (pendingWrites() > 0) {
    const std::size_t before = pendingWrites();
    retryPending();
    if (pendingWrites() == 0)
      log::info("prefs: wrote the {} changes held in memory to '{}'", before, file_.string());
  }
}

void Prefs::setWriteFaultForTest(bool on) {
  if (db_) detail::execSqlite(db_.get(), on ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF");
}

Prefs& Prefs::current() {
  // A reference to the slot, so a store made here stays installed and the warning is not repeated
  // on the next call.
  std::unique_ptr<Prefs>& slot = currentSlot();
  if (!slot) {
    log::warn("prefs: no preference store installed; using a memory-only store");
    slot = std::make_unique<Prefs>();
  }
  return *slot;
}

// The store that was there is destroyed by this assignment, and its destructor makes the last try
// for refused changes.
void Prefs::install(std::unique_ptr<Prefs> prefs) { currentSlot() = std::move(prefs); }

void Prefs::reset() { currentSlot().reset(); }

std::vector<std::string> Prefs::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  return out;
}

}  // namespace fp
