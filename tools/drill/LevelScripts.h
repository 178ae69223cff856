#pragma once
// The kept win and loss scripts of the levels (tests/levels/levelNN.txt, as the solver wrote
// them), for the tools that play the game by them: the win-sequence drill and the soak.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fp::drill {

struct LevelScript {
  int level = 0;
  std::string seed, win, loss;
};

// Every level from 1 to 37 whose file in `dir` has a win line, in level order.
inline std::vector<LevelScript> readLevelScripts(const std::filesystem::path& dir) {
  std::vector<LevelScript> out;
  for (int level = 1; level <= 37; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::ifstream in(dir / name);
    LevelScript s;
    s.level = level;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("seed: ", 0) == 0) s.seed = line.substr(6);
      if (line.rfind("win: ", 0) == 0) s.win = line.substr(5);
      if (line.rfind("loss: ", 0) == 0) s.loss = line.substr(6);
    }
    if (!s.win.empty()) out.push_back(s);
  }
  return out;
}

}  // namespace fp::drill
