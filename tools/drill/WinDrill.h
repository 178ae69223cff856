#pragma once
// The win-sequence drill: the real game killed at every delayed step of a won level (WinDrill.cpp).

#include <filesystem>

namespace fp::drill {

// Kills `game` (the frostpin executable) `kills` times through the win sequences of the levels
// whose scripts lie in `scripts`; prints the tally and returns 0 when no win was half-applied or
// lost and every store opened.
int runWinDrill(const std::filesystem::path& game, const std::filesystem::path& scripts, int kills, unsigned seed,
                bool strace);

// `trials` times two runs of `game` winning levels 2 and 3 at once on one data folder; 0 when
// every trial left one win and one in-use line, or both wins when the runs did not overlap.
int runInstanceDrill(const std::filesystem::path& game, const std::filesystem::path& scripts, int trials,
                     unsigned seed);

}  // namespace fp::drill
