/*
 * Sends an address through one replaceable opener and keeps a history of what was asked for.
 * Opener and history share a single function-local static, built on first use.
 */
#include "platform/os/Browser.h"

#include "platform/log/Log.h"
#include "platform/os/detail/SystemBrowser.h"

namespace fp {
namespace {
bool systemOpen(const std::string& address) { return detail::systemOpenUrl(address); }

struct BrowserState {
  Browser::Opener opener = systemOpen;
  std::vector<std::string> opened;
  std::string none;
};
BrowserState& state() {
  static BrowserState s;
  return s;
}
}  // namespace

bool Browser::OpenURL(std::string_view address) {
  if (address.empty()) {
    log::warn("open url: empty address ignored");
    return false;
  }
  std::string a(address);
  log::info("open url: {}", a);
  // Recorded before the opener runs, so an address the opener refuses still shows in the history.
  state().opened.push_back(a);
  return state().opener(a);
}

// An empty std::function would throw when called, so null becomes systemOpen.
void Browser::setOpener(Opener opener) { state().opener = opener ? std::move(opener) : Opener(systemOpen); }

void Browser::openNothing() {
  state().opener = [](const std::string&) { return true; };
}

const std::string& Browser::lastOpened() {
  return state().opened.empty() ? state().none : state().opened.back();
}

const std::vector<std::string>& Browser::opened() { return state().opened; }

void Browser::clearHistory() { state().opened.clear(); }

}  // namespace fp
