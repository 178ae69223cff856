/*
 * Loads and saves small JSON state files next to the preference store. Reading checks what stands
 * at the path, reads it under a size cap and parses it, and each failure ends in an empty object
 * so the caller can carry on. Writing goes through a sibling temporary file that is synced before
 * it is renamed into place. An empty path from besideStore runs through both: it reads as an empty
 * object and writes as a success that touches nothing.
 */
#include "platform/os/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/os/Application.h"
#include "platform/prefs/Prefs.h"

namespace fp {

std::filesystem::path besideStore(std::string_view name) {
  // Another run holds the folder: its files are that run's, this one keeps its own in memory.
  if (Prefs::current().folderInUse()) return {};
  // A store kept in memory (the solver's lines of play) has no folder: the run's data folder then.
  const std::filesystem::path& prefs = Prefs::current().file();
  return (prefs.empty() ? Application::dataDir() : prefs.parent_path()) / name;
}

std::string irregularFileKind(const std::filesystem::path& p) {
  std::error_code ec;
  const auto st = std::filesystem::status(p, ec);
  // A failed status lookup also gives the empty answer, so callers still have to cope with the
  // open or read failing afterwards.
  if (ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return {};
  switch (st.type()) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::fifo: return "a named pipe";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "a device";
    default: return "not a regular file";
  }
}

// The type and size checks use fstat on the open descriptor, so they describe the very file being
// read even if the path is replaced meanwhile. On failure text may hold a partial read and should
// be ignored.
bool readSmallFile(const std::filesystem::path& file, std::size_t cap, std::string& text, std::string& why,
                   bool& tooBig) {
  tooBig = false;
  // Non-blocking, so that a named pipe put in the file's place cannot hold the game.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (!ok) why = std::strerror(errno);
  if (ok && !S_ISREG(st.st_mode)) ok = false, why = "not a regular file";
  if (ok && static_cast<std::size_t>(st.st_size) > cap) ok = false, tooBig = true;
  text.clear();
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any bytes arrived; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false, why = std::strerror(errno);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // With a cap of 1048576, sixteen full buffers of 65536 bytes just fit; one more byte makes the
    // file too big.
    if (text.size() > cap) ok = false, tooBig = true;  // it grew while being read
  }
  if (tooBig) why = "over " + std::to_string(cap) + " bytes";
  ::close(fd);
  return ok;
}

namespace {

void moveAside(const std::filesystem::path& file, std::string_view what, const std::string& problem) {
  std::error_code ec;
  std::filesystem::path aside = file;
  aside += ".corrupt";
  // On POSIX the rename replaces an earlier .corrupt file, so only the latest one is kept.
  std::filesystem::rename(file, aside, ec);
  log::warn("{}: '{}' is {}; moved aside to '{}'{} and starting empty", what, file.string(), problem, aside.string(),
            ec ? " (the move failed: " + ec.message() + ")" : std::string{});
}

bool syncFd(const std::filesystem::path& p, int flags) {
  const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  // fsync needs just a descriptor, which is why a folder opened read-only can be synced too.
  const bool ok = fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

nlohmann::json readStateFile(const std::filesystem::path& file, std::string_view what) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return nlohmann::json::object();
  // Checked before reading so that a folder or pipe is left where it is, not renamed by moveAside.
  if (const std::string kind = irregularFileKind(file); !kind.empty()) {
    log::warn("{}: '{}' is {}, not a file; left alone, and the service keeps its state in memory", what,
              file.string(), kind);
    return nlohmann::json::object();
  }
  std::string text, why;
  bool tooBig = false;
  if (!readSmallFile(file, kMaxStateFileBytes, text, why, tooBig)) {
    // Only an oversized file is moved aside; one that could not be opened or read stays in place.
    if (tooBig) moveAside(file, what, why);
    else log::warn("{}: cannot read '{}' ({}); starting empty", what, file.string(), why);
    return nlohmann::json::object();
  }
  // With exceptions off, bad JSON yields a discarded value instead of throwing. A file holding []
  // parses but is no object, so it is moved aside as well.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_discarded() && j.is_object()) return j;
  moveAside(file, what, "not a JSON object");
  return nlohmann::json::object();
}

bool writeStateFile(const std::filesystem::path& file, const nlohmann::json& state, std::string_view what) {
  if (file.empty()) return true;  // kept in memory: the folder is another run's
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (const std::string kind = irregularFileKind(file); !kind.empty()) {
    log::warn("{}: '{}' is {}, not a file; left alone, the change is kept in memory only", what, file.string(), kind);
    return false;
  }
  std::filesystem::path tmp = file;
  // Being in the same folder keeps the temporary file on the same file system in the usual case,
  // which rename needs.
  tmp += ".tmp";
  // Whatever a crash or someone else left under the temporary name goes first; the new file is
  // made afresh, never opened through a link.
  std::filesystem::remove(tmp, ec);
  // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
  // would throw.
  const std::string text = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  // write may take fewer bytes than offered, so the loop goes on from where the last call stopped.
  for (std::size_t at = 0; ok && at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else at += static_cast<std::size_t>(n);
  }
  // The contents must be on disk before the rename, or a crash could leave the final name pointing
  // at incomplete data.
  if (ok) ok = fsync(fd) == 0;
  // Saved now because close may overwrite errno before the log line uses it.
  const int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    log::warn("{}: cannot write '{}' ({}); the change is kept in memory only", what, tmp.string(), std::strerror(err));
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    log::warn("{}: cannot replace '{}' ({}); the change is kept in memory only", what, file.string(), ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // The rename reaches the disk with the folder's entry.
  syncFd(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), O_RDONLY | O_DIRECTORY);
  // Reached only once the new file is in place, not after a failed or skipped write.
  dataFolderWritten();
  return true;
}

}  // namespace fp
