#!/usr/bin/env bash
# Solves every level again and rewrites tests/levels/levelNN.txt with the scripts found, which
# tests/app/LevelScriptsTest.cpp replays. Run after changing a level, then look at the diff.
#   scripts/solve-levels.sh [BUILD_DIR] [LEVEL...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=($(seq 1 37))
exe="$build/src/app/frostpin"
status=0
for n in "${levels[@]}"; do
  file=$(printf "tests/levels/level%02d.txt" "$n")
  if ! out=$("$exe" --solve "$n"); then
    echo "level $n: not solved; $file left as it was" >&2
    status=1
    continue
  fi
  {
    echo "# Level $n as 'frostpin --solve $n' found it; tests/app/LevelScriptsTest.cpp replays both."
    echo "seed: 1"
    grep -E '^(win|loss): ' <<<"$out"
  } >"$file"
  echo "$out" | tail -1
done
exit $status
