#pragma once
// The preference store: int, float and string values under string keys that survive restarts.
//
// Reads come from a map loaded at open; a set writes the disk first (its own SQLite transaction
// in a WAL journal with synchronous FULL, so the value survives a crash or a power loss once the
// call returns), then the map. The sets of one action (a level won: its number and its coins)
// go in a Batch, so that a crash keeps all of them or none. A write the disk refuses (read-only folder, full disk) is logged,
// the new value is still held in memory, and it is written again on later changes.
//
// Main thread only: no call may be made from another thread, the current store included.

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/detail/FolderLock.h"
#include "platform/prefs/detail/Sqlite.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fp {

class Prefs {
 public:
  // The store in dataDir/"prefs.db", the folder created if missing. A damaged file is moved
  // aside and the last good copy restored (see detail/StoreFile.h). Never null: when no file
  // can be used at all the store runs memory-only, with an error line saying so.
  //
  // One run writes a data folder at a time: the store holds an exclusive advisory lock on
  // dataDir/"prefs.lock" while it lives. A second run on the same folder does not wait: it says
  // in one line that the folder is in use, loads the values as they stand and plays on with its
  // changes in memory (folderInUse()), so that neither run writes over the other.
  static std::unique_ptr<Prefs> open(const std::filesystem::path& dataDir);

  // A memory-only store: values last until it is destroyed.
  Prefs();
  // Gives values the disk refused one last try.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key held with another kind reads as the default (with a debug line).
  int getInt(std::string_view key) const { return getInt(key, 0); }
  int getInt(std::string_view key, int def) const;
  float getFloat(std::string_view key) const { return getFloat(key, 0.0f); }
  float getFloat(std::string_view key, float def) const;
  std::string getString(std::string_view key) const { return getString(key, {}); }
  std::string getString(std::string_view key, std::string_view def) const;

  // A set replaces the value and its kind.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // While one lives, sets and deletes change the map at once and reach the disk together when the
  // outermost Batch ends, in one transaction; a refused commit keeps them all in memory, as a
  // refused set does. Batches nest. Not to be held across frames: until it ends nothing of it is
  // on disk.
  class Batch {
   public:
    explicit Batch(Prefs& prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs& prefs_;
  };

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  bool memoryOnly() const { return !db_; }
  // Another run holds the data folder: this store and the files beside it stay in memory.
  bool folderInUse() const { return folderInUse_; }
  // Empty when memory-only.
  const std::filesystem::path& file() const { return file_; }
  // Changes held in memory that the disk has not taken yet.
  std::size_t pendingWrites() const { return pending_.size() + (pendingClear_ ? 1 : 0); }

  // The store the game reads and writes. A memory-only store (with a warning) if none was
  // installed. The reference stays valid until the next install() or reset().
  static Prefs& current();
  // Replaces the current store (the old one is destroyed). Null is the same as reset().
  static void install(std::unique_ptr<Prefs> prefs);
  // Call before exit: a store destroyed with the program's statics may log after the log is gone.
  static void reset();

  // Tests only: while on, the connection refuses every write as a read-only database does
  // (SQLite's query_only), so the failure path of a read-only folder can be driven as root.
  void setWriteFaultForTest(bool on);

 using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  // Every stored key with its value and kind, in key order (what the game holds in memory).
  const Values& values() const { return values_; }
  std::vector<std::string> keys() const;

 private:

  // Every readable row; rows that make no sense are skipped with a warning.
  static Values loadValues(sqlite3* db, const std::filesystem::path& file);

  // Loads the values of `db`, then runs memory-only should the writes fail to prepare.
  Prefs(detail::SqliteDb db, std::filesystem::path file);
  template <class T> T get(std::string_view key, T def) const;
  void put(std::string_view key, Value value);
  // Records the outcome of a change of `key` and retries the older ones once the disk works.
  void settle(std::string_view key, bool written);
  void retryPending();
  // The disk writes: false on failure, with SQLite's error text in error_.
  bool writeRow(std::string_view key, const Value& value);
  bool eraseRow(std::string_view key);
  bool rewriteAll();
  // Writes the changes of the batch that ends, in one transaction.
  void commitBatch();
  bool stepOnce(sqlite3_stmt* stmt);
  bool fail(std::string error);

  Values values_;
  // Keys whose disk row differs from the map; with pendingClear_ the whole table does.
  std::set<std::string, std::less<>> pending_;
  bool pendingClear_ = false;
  int batchDepth_ = 0;
  std::set<std::string, std::less<>> batchKeys_;  // changed in the open batch
  bool batchClear_ = false;                       // a delete-all in the open batch
  detail::FolderLock lock_;  // before the connection: released after it has closed
  bool folderInUse_ = false;
  detail::SqliteDb db_;
  detail::SqliteStmt upsert_;
  detail::SqliteStmt erase_;
  std::filesystem::path file_;
  std::string error_;
};

}  // namespace fp
