#!/usr/bin/env bash
# Every test executable of the build run whole, as one process each, in a shuffled order: a test
# that leans on another's leftovers (a store, a recorded browser, a singleton) fails here even when
# ctest, which starts one process per test, passes. The order's seed is printed; repeat a failing
# order with `BINARY --gtest_shuffle --gtest_random_seed=SEED`.
#   scripts/test-shuffled.sh [BUILD_DIR] [SEED]     (SEED 1 to 99999; without one, a fresh one)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-$((RANDOM % 99999 + 1))}
echo "test-shuffled: order seed $seed"
mapfile -t binaries < <(find "$build/tests" -type f -executable -name 'fp_*_tests' -not -path '*/CMakeFiles/*' | sort)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "test-shuffled: no test executables under $build/tests" >&2
  exit 1
fi
status=0
for bin in "${binaries[@]}"; do
  log=$(mktemp)
  start=$(date +%s)
  if "$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    printf '%-50s ok (%d s)\n' "${bin#$build/}" $(($(date +%s) - start))
  else
    printf '%-50s FAILED (repeat: %s --gtest_shuffle --gtest_random_seed=%s)\n' "${bin#$build/}" "$bin" "$seed"
    grep -E '^\[  FAILED  \]|Failure' "$log" | head -40
    status=1
  fi
  rm -f "$log"
done
exit $status
