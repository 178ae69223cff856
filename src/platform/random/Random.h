#pragma once
// The game's one source of random numbers. Every random choice of a run (coin bursts, chest
// rewards, liquid spawn jitter, camera shake) draws from it, so a run started with the same seed
// and the same inputs plays the same way: scripted runs, the solver and replays rely on that.
// The executable seeds it once at start (`--seed N`, or a random seed that it logs).
// Main thread only.

#include <cstdint>
#include <random>

namespace fp::random {

using Engine = std::mt19937_64;

// Restarts the sequence from `seed`.
void seed(std::uint64_t seed);
// The seed the sequence last started from.
std::uint64_t currentSeed();
// A seed from the machine's entropy, for runs that were not given one.
std::uint64_t freshSeed();
// The generator itself, for distributions of one's own.
Engine& engine();

// A uniform number in [lo, hi]; lo when hi <= lo.
float range(float lo, float hi);
// A uniform whole number in [lo, hiInclusive]; lo when hiInclusive <= lo.
int range(int lo, int hiInclusive);

}  // namespace fp::random
