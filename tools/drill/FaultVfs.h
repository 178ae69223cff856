#pragma once
// SQLite's own file layer with faults and power cuts on demand, for the store's tests and the
// crash drill. Installed as the default, it carries every connection of the process, the store's
// included, without the store knowing.
//
// Faults: while set, every write (or sync) of a file through SQLite fails with the given SQLite
// code, as a full disk (SQLITE_FULL) or a failing one (SQLITE_IOERR_WRITE, SQLITE_IOERR_FSYNC)
// would. Power cuts: in that mode a file's writes are held in memory and reach the disk only when
// SQLite syncs the file, so a process killed at any moment leaves on disk exactly what a power
// cut would have: the synced bytes, nothing after them.

#include <filesystem>

namespace fp::drill {

// Registers the layer as SQLite's default; later calls do nothing. `powerCut` holds unsynced
// writes in memory (chosen once, before any file is opened through it).
void installFaultVfs(bool powerCut = false);

// 0 clears. Codes are SQLite result codes; `sysErrno` is what the system said (ENOSPC: a full
// disk, which SQLite reports as an I/O error on some paths).
void failWrites(int sqliteCode, int sysErrno = 0);
void failSyncs(int sqliteCode, int sysErrno = 0);

// Faults delivered since the start.
long faultsDelivered();

// Power cuts that lose directory entries. In the run: every rename the store makes is written
// down in `journal` (with a copy of the file it replaced) until the store syncs the folder; after
// the `killAfter`-th rename (0: never) the run kills itself, before that sync. After the run:
// cutPowerOnEntries undoes every rename still written down, as a power cut before the folder's
// sync would have: the file is back under its old name, the one it replaced back in its place.
void watchDirectoryEntries(const std::filesystem::path& journal, int killAfter);
// The renames undone.
int cutPowerOnEntries(const std::filesystem::path& journal);

}  // namespace fp::drill
