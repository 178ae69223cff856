/*
 * Keeps the process-wide identity, data folder and quit flag in one static AppState, which the
 * static methods read and change without a lock. Quit() only raises a flag; it stays up until
 * resetQuit().
 */
#include "platform/os/Application.h"

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace fp {
namespace {
struct AppState {
  std::string identifier{Application::kDefaultIdentifier};
  std::string productName{Application::kDefaultProductName};
  std::filesystem::path dataDir;
  bool quit = false;
};
// Built on first use, so it is ready even for callers that run during static initialisation.
AppState& state() {
  static AppState s;
  return s;
}
}  // namespace

const std::string& Application::identifier() { return state().identifier; }

void Application::setIdentifier(std::string id) {
  // An empty value never replaces the current one, so identifier() always has text.
  if (id.empty()) {
    log::warn("application identifier: an empty identifier is refused, keeping '{}'", state().identifier);
    return;
  }
  state().identifier = std::move(id);
}

const std::string& Application::productName() { return state().productName; }

void Application::setProductName(std::string name) {
  if (name.empty()) {
    log::warn("product name: an empty name is refused, keeping '{}'", state().productName);
    return;
  }
  state().productName = std::move(name);
}

std::filesystem::path Application::dataDir() {
  // While no folder is set the default is asked for on each call; setting an empty path returns to
  // it.
  return state().dataDir.empty() ? defaultDataDir() : state().dataDir;
}

void Application::setDataDir(std::filesystem::path dir) { state().dataDir = std::move(dir); }

void Application::Quit() {
  // Repeated requests are logged once.
  if (!state().quit) log::info("application: quit requested");
  state().quit = true;
}

bool Application::quitRequested() { return state().quit; }

void Application::resetQuit() { state().quit = false; }

}  // namespace fp
