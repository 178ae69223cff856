#pragma once
// The win-sequence drill: the real game killed at every delayed step of a won level (WinDrill.cpp).

#include <filesystem>

namespace fp::drill {

// Kills `game` (the frostpin executable) `kills` times through the win sequences of the levels
// whose scripts lie in `scripts`; prints the tally and returns 0 when no win was half-applied or
// lost and every store opened.
int runWinDrill(const std::filesystem::path& game, const std::filesystem::path& scripts, int kills, unsigned seed,
                bool strace);

}  // namespace fp::drill
