#!/usr/bin/env bash
# Keeps the list "Where the code tests a level number" of docs/levels.md true: counts, file by
# file, the lines of src/ that test the stored level or a cart level's series number against a
# fixed number (== or !=) or switch on it, and compares each count with the file's row.
# Usage: check-level-numbers.sh [SOURCE_ROOT]   exit 0 when the list holds, 1 with one line a difference
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || { echo "check-level-numbers: no folder '$root'"; exit 2; }
doc=docs/levels.md
[ -f "$doc" ] || { echo "check-level-numbers: no $doc"; exit 2; }
status=0
differs() { echo "check-level-numbers: $*"; status=1; }

# `level` is what the components call the stored level they read; `currentLevel` is the series.
# Levels and series start at 1: a test against 0 asks whether there is one at all.
pattern='\b(level|currentLevel|GetSelectedLevel\(\))[[:space:]]*(==|!=)[[:space:]]*[1-9][0-9]*|switch[[:space:]]*\([^)]*(GetSelectedLevel|currentLevel)'
declare -A found=() lines=()
while IFS=: read -r file line _; do
  [ -n "$file" ] || continue
  found[$file]=$(( ${found[$file]:-0} + 1 ))
  lines[$file]="${lines[$file]:-}${lines[$file]:+, }$line"
done < <(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -v '^src/platform/')

declare -A listed=()
while IFS='|' read -r _ file count _; do
  file=$(grep -oE '`[^`]+`' <<<"$file" | tr -d '`'); count=$(tr -d ' ' <<<"$count")
  [ -n "$file" ] && listed[$file]=$count
done < <(awk '/^## Where the code tests a level number/{on=1; next} /^## /{on=0} on' "$doc" | grep -E '^\|[[:space:]]*`src/')
[ ${#listed[@]} -gt 0 ] || { echo "check-level-numbers: $doc has no list of the places"; exit 2; }

for file in $(printf '%s\n' "${!found[@]}" "${!listed[@]}" | sort -u); do
  want=${listed[$file]:-0}; have=${found[$file]:-0}
  [ "$want" = "$have" ] ||
    differs "$file tests a level number in $have places (lines ${lines[$file]:-none}), $doc lists $want"
done

total=0; for n in "${found[@]}"; do total=$((total + n)); done
[ $status -eq 0 ] && echo "check-level-numbers: $doc lists the $total places in ${#found[@]} files"
exit $status
