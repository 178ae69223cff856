#!/usr/bin/env bash
# Solves every level again and rewrites, from one search per level, tests/levels/levelNN.txt with
# the scripts found (tests/app/LevelScriptsTest.cpp replays them) and the level's hint table
# assets/prefabs/levels/LevelNN.hints.json (the hint button reads it). Run after changing a level,
# then look at the diff. With --check it writes nothing and fails, naming the file, when the
# solver no longer finds the kept scripts or table (what CI runs for each level).
#   scripts/solve-levels.sh [--check] [BUILD_DIR] [LEVEL...]
# Levels are solved $SOLVE_JOBS at a time (default: the number of CPUs the caller allows).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-build}
shift || true
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=($(seq 1 37))
exe="$build/src/app/frostpin"
# Enough for the slowest level (36: three actions, some 16,000 lines of play).
budget=${SOLVE_BUDGET:-240}
jobs=${SOLVE_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

solve_one() {
  local n=$1
  local file hints out found
  file=$(printf "tests/levels/level%02d.txt" "$n")
  hints=$(printf "assets/prefabs/levels/Level%02d.hints.json" "$n")
  if ! out=$("$exe" --solve "$n" --budget "$budget" --hints "$work/$n.hints.json"); then
    echo "level $n: not solved; $file and $hints left as they were" >&2
    return 1
  fi
  found=$(
    echo "# Level $n as 'frostpin --solve $n' found it; tests/app/LevelScriptsTest.cpp replays both."
    echo "seed: 1"
    grep -E '^(win|loss): ' <<<"$out"
  )
  local status=0
  if [ $check -eq 1 ]; then
    if [ "$found" != "$(cat "$file" 2>/dev/null)" ]; then
      echo "level $n: the solver now finds other scripts than $file keeps (scripts/solve-levels.sh $build $n writes them):" >&2
      diff <(cat "$file" 2>/dev/null) <(echo "$found") >&2 || true
      status=1
    fi
    if ! cmp -s "$hints" "$work/$n.hints.json"; then
      echo "level $n: the solver now makes another hint table than $hints (scripts/solve-levels.sh $build $n writes it)" >&2
      status=1
    fi
  else
    echo "$found" >"$file"
    cp "$work/$n.hints.json" "$hints"
  fi
  grep -E '^hints: ' <<<"$out" | sed "s/^/level $n: /"
  echo "$out" | tail -1
  return $status
}

export -f solve_one
export check build exe budget work
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} bash -c 'solve_one {}'
