#pragma once
// The data folder in the browser: a folder of the in-memory file system kept in IndexedDB.

namespace fp::web {

// Mounts the folder and reads what IndexedDB holds into it, then calls `ready` (in a later turn
// of the page's loop) with whether it persists. A browser that refuses storage (private mode)
// gets `false`: the folder works, in memory only, for this visit.
void mountDataFolder(void (*ready)(bool persistent));

}  // namespace fp::web
