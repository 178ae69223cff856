#pragma once
// The data folder's lock: an exclusive advisory lock (flock) on a lock file in the folder, held
// while the object lives and released by the system should the process die.

#include <filesystem>
#include <string>

namespace fp::detail {

inline constexpr const char* kLockFileName = "prefs.lock";

class FolderLock {
 public:
  enum class State { Held, InUse, Unavailable };

  FolderLock() = default;
  // Tries dir/prefs.lock once, never waiting. Unavailable: no lock file can be had (a read-only
  // folder, something else in its place); the reason is in why().
  explicit FolderLock(const std::filesystem::path& dir);
  ~FolderLock();
  FolderLock(FolderLock&& o) noexcept;
  FolderLock& operator=(FolderLock&& o) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string why_;
};

}  // namespace fp::detail
