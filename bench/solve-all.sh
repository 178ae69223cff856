#!/usr/bin/env bash
# The solver over every level on two cores (CPUs 0 and 1), two levels at a time, as CI runs it:
# one line per level (simulations, time), then the whole figure. A level it cannot both win and
# lose makes the script exit 1.
#   bench/solve-all.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build}/src/app/frostpin"
start=$(date +%s.%N)
out=$(seq 1 37 | taskset -c 0,1 xargs -P 2 -I{} sh -c "'$exe' --solve {} 2>&1 | grep -E '^(level|frostpin)'")
status=$?
end=$(date +%s.%N)
sort -t' ' -k2,2n <<<"$out"
printf "all 37 levels: %.1f s on 2 cores\n" "$(echo "$end - $start" | bc)"
grep -q '^frostpin' <<<"$out" && status=1
exit $status
