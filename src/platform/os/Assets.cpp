/*
 * Finds the assets folder and resolves names against it. The root is chosen on the first root()
 * call and kept until setRoot(), so later changes to the environment have no effect.
 */
#include "platform/os/Assets.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace fp {
namespace {
std::optional<std::filesystem::path>& rootSlot() {
  static std::optional<std::filesystem::path> r;
  return r;
}

std::filesystem::path fromEnvOrSource() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("FROSTPIN_ASSETS"); env && *env) return env;
  return FP_ASSETS_DIR;
}

bool isDir(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code overload makes an unreadable path a plain "no" instead of an exception.
  return !p.empty() && std::filesystem::is_directory(p, ec);
}
}  // namespace

const std::filesystem::path& Assets::root() {
  if (!rootSlot()) rootSlot() = fromEnvOrSource();
  return *rootSlot();
}

void Assets::setRoot(std::filesystem::path root) { rootSlot() = std::move(root); }

std::filesystem::path Assets::resolve(std::string_view name) {
  std::filesystem::path p(name);
  return p.is_absolute() ? p : root() / p;
}

// Only returns a folder; root() changes when a caller passes it to setRoot().
std::filesystem::path Assets::locate(const std::filesystem::path& exeDir) {
  if (!exeDir.empty() && isDir(exeDir / "assets")) return exeDir / "assets";
  if (const char* env = std::getenv("FROSTPIN_ASSETS"); env && *env) return env;
  return FP_ASSETS_DIR;
}

}  // namespace fp
