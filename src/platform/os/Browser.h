#pragma once
// Opens addresses (web pages, store pages such as "market://details?id=...") in the system's
// browser or store. Every address is logged and remembered, so tests and scripted runs can see
// what the game opened. The opener is replaceable: headless runs and tests install one that
// opens nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Browser {
 public:
  // Returns false when the address could not be handed to the system.
  using Opener = std::function<bool(const std::string& address)>;

  // Logs "open url: <address>", records it, then hands it to the opener. An empty address is
  // logged and ignored.
  static bool OpenURL(std::string_view address);

  // The system opener (the target's browser) is the default; nullptr restores it.
  static void setOpener(Opener opener);
  // An opener that only records: nothing leaves the process.
  static void openNothing();

  static const std::string& lastOpened();
  static const std::vector<std::string>& opened();
  static void clearHistory();
};

}  // namespace fp
