// One durable setInt: an upsert in its own transaction, WAL synced (synchronous FULL).
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_PrefsDurableWrite(benchmark::State& state) {
  // mkdtemp writes the folder's real name over the six X's, so the name has to sit in a writable
  // string.
  std::string name = "/tmp/fp-bench-prefs-XXXXXX";
  if (!mkdtemp(name.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    // The inner block ends the store's handle before its folder is removed below.
    auto prefs = fp::Prefs::open(name);
    if (prefs->memoryOnly()) state.SkipWithError("the store runs memory-only");
    // Counting up makes each write change the stored value.
    int value = 0;
    for (auto _ : state) prefs->setInt("totalMoney", ++value);
  }
  std::filesystem::remove_all(name);
}
BENCHMARK(BM_PrefsDurableWrite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
