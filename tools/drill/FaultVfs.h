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

namespace fp::drill {

// Registers the layer as SQLite's default; later calls do nothing. `powerCut` holds unsynced
// writes in memory (chosen once, before any file is opened through it).
void installFaultVfs(bool powerCut = false);

// 0 clears. Codes are SQLite result codes.
void failWrites(int sqliteCode);
void failSyncs(int sqliteCode);

// Faults delivered since the start.
long faultsDelivered();

}  // namespace fp::drill
