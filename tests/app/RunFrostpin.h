#pragma once
// Runs the built frostpin executable headless in a fresh data folder and reads what it printed.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace fp::test {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  // The --state object; null when stdout held no JSON.
  nlohmann::json state() const;
};

class Frostpin {
 public:
  // Options go through the shell, each one quoted.
  RunResult run(const std::vector<std::string>& args) const;
  const std::filesystem::path& dataDir() const { return data_.path(); }

 private:
  TempDir data_;
  TempDir scratch_;
};

}  // namespace fp::test
