#!/usr/bin/env bash
# bench/two-cpus.sh keeps to the CPUs its caller allows: confined to the last two (or the last one)
# of this process's CPUs, it names exactly those.
set -euo pipefail
script=$1
mapfile -t mine < <(python3 -c 'import os; print("\n".join(map(str, sorted(os.sched_getaffinity(0)))))')
n=${#mine[@]}
fail=0
check() {
  local given=$1 want=$2 got
  got=$(taskset -c "$given" "$script")
  if [ "$got" != "$want" ]; then
    echo "confined to CPUs $given: two-cpus.sh said '$got', not '$want'" >&2
    fail=1
  fi
}
check "${mine[n - 1]}" "${mine[n - 1]}"
if [ "$n" -ge 2 ]; then
  check "${mine[n - 2]},${mine[n - 1]}" "${mine[n - 2]},${mine[n - 1]}"
fi
if [ "$n" -ge 3 ]; then
  check "${mine[n - 3]}-${mine[n - 1]}" "${mine[n - 3]},${mine[n - 2]}"
fi
exit $fail
