#include "platform/os/StateFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/os/Application.h"
#include "platform/prefs/Prefs.h"

namespace fp {

std::filesystem::path besideStore(std::string_view name) {
  // A store kept in memory (the solver's lines of play) has no folder: the run's data folder then.
  const std::filesystem::path& prefs = Prefs::current().file();
  return (prefs.empty() ? Application::dataDir() : prefs.parent_path()) / name;
}

nlohmann::json readStateFile(const std::filesystem::path& file, std::string_view what) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return nlohmann::json::object();
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (in && !j.is_discarded() && j.is_object()) return j;
  std::filesystem::path aside = file;
  aside += ".corrupt";
  std::filesystem::rename(file, aside, ec);
  log::warn("{}: '{}' is not a JSON object; moved aside to '{}'{} and starting empty", what, file.string(),
            aside.string(), ec ? " (the move failed: " + ec.message() + ")" : std::string{});
  return nlohmann::json::object();
}

bool writeStateFile(const std::filesystem::path& file, const nlohmann::json& state, std::string_view what) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << state.dump(2) << '\n';
    out.flush();
    if (!out) {
      log::warn("{}: cannot write '{}' ({}); the change is kept in memory only", what, tmp.string(),
                std::strerror(errno));
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    log::warn("{}: cannot replace '{}' ({}); the change is kept in memory only", what, file.string(), ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  dataFolderWritten();
  return true;
}

}  // namespace fp
