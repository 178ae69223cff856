// frostpin: the game on the desktop. See docs/cli.md or --help for the options.
#include <iostream>
#include <string>

#include "app/App.h"
#include "app/Options.h"
#include "platform/prefs/Prefs.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = fp::app::Options::parse(argc, argv, error);
  if (!options) {
    std::cerr << "frostpin: " << error << "\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  // No exception ends a run unseen: it is reported, and the App's end closes the store first.
  try {
    fp::app::App app(std::move(*options), ec ? std::filesystem::path{} : exe.parent_path());
    return app.run();
  } catch (const std::exception& e) {
    std::cerr << "frostpin: stopped by an unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "frostpin: stopped by an unexpected error\n";
  }
  fp::Prefs::reset();
  return 2;
}
