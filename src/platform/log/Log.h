#pragma once
// The game's log. Every debug line of the game and every warning of the engine goes through
// here: to the console on the desktop (and to the platform log on a phone). Tests install a
// LogCapture to read the lines back.
//
//   fp::log::debug("Levels Reset");
//   fp::log::warn("scene '{}': object '{}' has no field '{}'", file, path, field);

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fp::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view line);

template <class... A> void debug(fmt::format_string<A...> f, A&&... a) {
  write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void info(fmt::format_string<A...> f, A&&... a) {
  write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void warn(fmt::format_string<A...> f, A&&... a) {
  write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void error(fmt::format_string<A...> f, A&&... a) {
  write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Lines below this level are not printed on the console (captures still see them).
void setConsoleLevel(Level level);

struct Line {
  Level level;
  std::string text;
};

// Records every line written while it lives (from any thread). Captures nest; each sees all.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const;
  // Lines whose text equals `text` exactly.
  int count(std::string_view text) const;
  // True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  void clear();

 private:
  friend void write(Level, std::string_view);
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace fp::log
