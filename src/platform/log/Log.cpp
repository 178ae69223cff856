/*
 * Prints a line on the console, or in the platform log on Android, and then copies it into the
 * captures that exist at that moment. A LogCapture adds itself to a global list when built and
 * leaves it when destroyed. The list has one mutex and each capture another for its lines; write()
 * takes the list's first, then the capture's.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace fp::log {
namespace {

std::mutex gCapturesMutex;
std::vector<LogCapture*> gCaptures;
std::atomic<Level> gConsoleLevel{Level::Debug};

spdlog::logger& console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("frostpin");
    l->set_pattern("%^[%L]%$ %v");
    // The logger's own threshold lets everything through, so gConsoleLevel alone decides what is
    // printed.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void setConsoleLevel(Level level) { gConsoleLevel = level; }

void write(Level level, std::string_view line) {
#if defined(__ANDROID__)
  // Indexed by the value of Level, so the order must follow the enum, from Debug at 0 to Error at
  // 3.
  static constexpr int kPriority[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR};
  __android_log_print(kPriority[static_cast<int>(level)], "frostpin", "%.*s", static_cast<int>(line.size()), line.data());
#else
  // The line goes in as an argument, so braces inside it are not read as a format.
  if (level >= gConsoleLevel.load()) console().log(toSpd(level), "{}", line);
#endif
  std::lock_guard lock(gCapturesMutex);
  for (LogCapture* c : gCaptures) {
    std::lock_guard inner(c->mutex_);
    c->lines_.push_back({level, std::string(line)});
  }
}

LogCapture::LogCapture() {
  std::lock_guard lock(gCapturesMutex);
  gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
  // Waits for a write() that is walking the list, so a capture cannot vanish while a line is being
  // added to it.
  std::lock_guard lock(gCapturesMutex);
  gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}

std::vector<Line> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

bool LogCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace fp::log
