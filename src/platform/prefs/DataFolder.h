#pragma once
// The folder the store and the game's small state files live in, from the target's files
// backend (prefs/posix/ on the desktop: a folder on disk; prefs/web/: one in the browser's
// storage that is made durable after each write).

#include <filesystem>

namespace fp {

// $FROSTPIN_DATA_DIR, else the platform's place for this game's data.
std::filesystem::path defaultDataDir();

// A file in the data folder was written (a store transaction ended, a state file was saved):
// the backend makes it durable. Nothing to do where writes reach the disk by themselves.
void dataFolderWritten();

}  // namespace fp
