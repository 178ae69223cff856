#pragma once
// Opening the store file with its safety net. Beside "prefs.db" lives "prefs.db.good", a copy
// refreshed after every clean open. A damaged store file is never deleted: it is renamed to
// "prefs.db.corrupt-<UTC time>" (with its -wal and -shm) and the good copy takes its place, with
// every row that still reads from the damaged file copied over it. A damaged log alone is copied
// to "prefs.db-wal.corrupt-<UTC time>". An empty file is a new store (or, beside a good copy,
// replaced by it); anything but a regular file is left alone.

#include "platform/prefs/detail/FolderLock.h"
#include "platform/prefs/detail/Sqlite.h"

#include <filesystem>
#include <functional>

namespace fp::detail {

inline constexpr const char* kStoreFileName = "prefs.db";
inline constexpr const char* kGoodCopySuffix = ".good";
inline constexpr const char* kCorruptSuffix = ".corrupt-";

// Watchers of the store's own renames and folder syncs, for the crash drill: it cuts the power
// between a rename and the sync of its folder, so that the rename is lost. Unset members watch
// nothing; the renames and syncs are the system's either way.
struct DirectoryWatch {
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> beforeRename;
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> afterRename;
  std::function<void(const std::filesystem::path& dir)> afterFolderSync;
};
void setDirectoryWatch(DirectoryWatch watch);

// Creates the data folder when missing (its entry synced into its parent) and tries its lock.
FolderLock lockDataFolder(const std::filesystem::path& dir);

// Returns the open connection to dir/prefs.db (WAL journal, synchronous FULL, table present),
// creating the folder and the file when missing and recovering from a damaged file as above.
// Null when no usable file can be had; the reason has been logged as an error.
SqliteDb openStoreFile(const std::filesystem::path& dir);

// A read-only connection to dir/prefs.db when openStoreFile could not have it read-write (a
// read-only folder, say), so the values can still be loaded. Null when even that fails, and for
// anything but a regular file holding a store.
SqliteDb openStoreFileReadOnly(const std::filesystem::path& dir);
// The same for the good copy, when prefs.db itself cannot be read (a folder in its place, or a
// damaged file on a full disk).
SqliteDb openGoodCopyReadOnly(const std::filesystem::path& dir);

}  // namespace fp::detail
