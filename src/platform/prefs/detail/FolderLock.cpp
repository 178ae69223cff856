/*
 * Makes one non-waiting try for an exclusive lock, wholly in the constructor. The open descriptor
 * is the lock: moves hand it over, destruction closes it, and only a Held object has one.
 */
#include "platform/prefs/detail/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace fp::detail {

FolderLock::FolderLock(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kLockFileName;
  // Non-blocking: a named pipe in its place must not hold the start up.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd_ < 0) {
    why_ = "cannot open '" + file.string() + "': " + std::strerror(errno);
    return;
  }
  struct stat st {};
  // Checks the opened descriptor, not the path, so a later rename cannot change the answer.
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    why_ = "'" + file.string() + "' is not a regular file";
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  // Saved first, since close may overwrite errno.
  const int err = errno;
  ::close(fd_);
  fd_ = -1;
  if (err == EWOULDBLOCK) {
    state_ = State::InUse;
  } else {
    why_ = "cannot lock '" + file.string() + "': " + std::strerror(err);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

// The source keeps no descriptor, so its destructor closes nothing.
FolderLock::FolderLock(FolderLock&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), state_(std::exchange(o.state_, State::Unavailable)), why_(std::move(o.why_)) {}

FolderLock& FolderLock::operator=(FolderLock&& o) noexcept {
  if (this != &o) {
    // A lock already held here is released before the other is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    state_ = std::exchange(o.state_, State::Unavailable);
    why_ = std::move(o.why_);
  }
  return *this;
}

}  // namespace fp::detail
