#!/usr/bin/env bash
# Prints the first two CPUs this process may run on, as a taskset list ("3,5"), or the only one
# when it may use just one. Reads the affinity the caller gave (taskset, a cpuset), never widens it.
set -euo pipefail
list=$(taskset -cp $$ | sed 's/.*: *//')
cpus=()
IFS=, read -ra parts <<<"$list"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then
    for ((c = ${part%-*}; c <= ${part#*-}; c++)); do cpus+=("$c"); done
  else
    cpus+=("$part")
  fi
  [ ${#cpus[@]} -ge 2 ] && break
done
if [ ${#cpus[@]} -eq 0 ]; then
  echo "two-cpus: cannot read this process's CPU affinity ('$list')" >&2
  exit 1
fi
(IFS=,; echo "${cpus[*]:0:2}")
