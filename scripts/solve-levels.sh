#!/usr/bin/env bash
# Solves every level again and rewrites tests/levels/levelNN.txt with the scripts found, which
# tests/app/LevelScriptsTest.cpp replays. Run after changing a level, then look at the diff.
# With --check it writes nothing and fails, naming the file, when the solver no longer finds the
# kept scripts (what CI runs for each level).
#   scripts/solve-levels.sh [--check] [BUILD_DIR] [LEVEL...]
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
status=0
for n in "${levels[@]}"; do
  file=$(printf "tests/levels/level%02d.txt" "$n")
  if ! out=$("$exe" --solve "$n" --budget "$budget"); then
    echo "level $n: not solved; $file left as it was" >&2
    status=1
    continue
  fi
  found=$(
    echo "# Level $n as 'frostpin --solve $n' found it; tests/app/LevelScriptsTest.cpp replays both."
    echo "seed: 1"
    grep -E '^(win|loss): ' <<<"$out"
  )
  if [ $check -eq 1 ]; then
    if [ "$found" != "$(cat "$file" 2>/dev/null)" ]; then
      echo "level $n: the solver now finds other scripts than $file keeps (scripts/solve-levels.sh $build $n writes them):" >&2
      diff <(cat "$file" 2>/dev/null) <(echo "$found") >&2 || true
      status=1
    fi
  else
    echo "$found" >"$file"
  fi
  echo "$out" | tail -1
done
exit $status
