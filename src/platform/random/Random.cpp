#include "platform/random/Random.h"

namespace fp::random {
namespace {

// A fixed start until the executable seeds it: tests that never seed repeat exactly.
constexpr std::uint64_t kDefaultSeed = 1;

struct Source {
  std::uint64_t seed = kDefaultSeed;
  Engine gen{kDefaultSeed};
};

Source& source() {
  static Source s;
  return s;
}

}  // namespace

void seed(std::uint64_t s) {
  source().seed = s;
  source().gen.seed(s);
}

std::uint64_t currentSeed() { return source().seed; }

std::uint64_t freshSeed() {
  std::random_device rd;
  return (std::uint64_t{rd()} << 32) ^ rd();
}

Engine& engine() { return source().gen; }

float range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(engine());
}

int range(int lo, int hiInclusive) {
  if (hiInclusive <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hiInclusive)(engine());
}

}  // namespace fp::random
