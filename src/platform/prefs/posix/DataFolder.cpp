#include "platform/prefs/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fp {
namespace {
const char* envOrNull(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}
}  // namespace

// $FROSTPIN_DATA_DIR if set, else $XDG_DATA_HOME/frostpin, else ~/.local/share/frostpin.
std::filesystem::path defaultDataDir() {
  namespace fs = std::filesystem;
  if (const char* dir = envOrNull("FROSTPIN_DATA_DIR")) return dir;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = envOrNull("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "frostpin";
  const char* home = envOrNull("HOME");
  if (!home) {
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return fs::path(home ? home : ".") / ".local" / "share" / "frostpin";
}

// The store's transactions and the state files' renames are on the disk when they return.
void dataFolderWritten() {}

}  // namespace fp
