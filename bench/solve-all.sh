#!/usr/bin/env bash
# The solver over every level on two cores, two levels at a time, as CI runs it: one line per level
# (simulations, time), then the whole figure. A level it cannot both win and lose makes the script
# exit 1. The two cores are the first two of those the caller lets it use (its CPU affinity), so a
# run confined by taskset or a container's cpuset stays where it was put.
#   bench/solve-all.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build}/src/app/frostpin"
cpus=$(bench/two-cpus.sh) || exit 2
start=$(date +%s.%N)
out=$(seq 1 37 | taskset -c "$cpus" xargs -P 2 -I{} sh -c "'$exe' --solve {} --budget 240 2>&1 | grep -E '^(level|frostpin)'")
status=$?
end=$(date +%s.%N)
sort -t' ' -k2,2n <<<"$out"
printf "all 37 levels: %.1f s on 2 cores (CPUs %s)\n" "$(echo "$end - $start" | bc)" "$cpus"
grep -q '^frostpin' <<<"$out" && status=1
exit $status
