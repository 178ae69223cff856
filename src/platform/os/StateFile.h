#pragma once
// A small JSON file of a desktop service (analytics, game services, notifications), kept in the data folder beside the preference store.
// Written whole to a temporary file, synced and renamed over the old one, so a crash leaves the
// old file or the new one, never half of either. The store's rules hold: only a regular file is
// read or replaced (a named pipe, a device or a folder in its place is left alone with a line,
// and the service keeps its state in memory), a file over kMaxStateFileBytes or one that is not
// a JSON object is moved aside to NAME.corrupt with a line, and the service starts empty.

#include <filesystem>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fp {

// `name` in the folder of the current preference store (the run's data folder, Application::dataDir(),
// when the store is kept in memory). Empty when another run holds the folder (Prefs::folderInUse):
// an empty path reads as no file and is never written.
std::filesystem::path besideStore(std::string_view name);

inline constexpr std::size_t kMaxStateFileBytes = 1u << 20;

// What stands at `p` when it is there and is not a regular file (symlinks followed): "a named
// pipe", "a folder", ...; "" for a regular file or nothing.
std::string irregularFileKind(const std::filesystem::path& p);

// The bytes of the regular file `file`, read without blocking on whatever stands there; false
// with the reason in `why` (irregular, unreadable, or longer than `cap` bytes, with tooBig set).
bool readSmallFile(const std::filesystem::path& file, std::size_t cap, std::string& text, std::string& why,
                   bool& tooBig);

// The object in `file`; an empty object when there is none. `what` names the service in logs.
nlohmann::json readStateFile(const std::filesystem::path& file, std::string_view what);
// False, with a log line, when the file cannot be written; the old file is then untouched.
bool writeStateFile(const std::filesystem::path& file, const nlohmann::json& state, std::string_view what);

// The one desktop service of kind T a run talks to: the one a test or tool installed, else one
// keeping its file `name` beside the preference store (made again when the store moves, as tests
// and --data-dir move it). T is made from the path of its file and tells it by file().
template <class T> class DataFolderService {
 public:
  T& current(std::string_view name) {
    if (installed_) return *installed_;
    std::filesystem::path file = besideStore(name);
    if (!beside_ || beside_->file() != file) beside_ = std::make_unique<T>(std::move(file));
    return *beside_;
  }
  // Null goes back to the one beside the store.
  void install(std::unique_ptr<T> service) { installed_ = std::move(service); }

 private:
  std::unique_ptr<T> installed_;
  std::unique_ptr<T> beside_;
};

}  // namespace fp
