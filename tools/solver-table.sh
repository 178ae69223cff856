#!/usr/bin/env bash
# The catalogue's curve as the solver sees it: every level solved (JOBS at a time), then one
# Markdown row a level (the shortest win's actions, the first action of the loss it prints,
# simulations, seconds) and each block of ten levels' mean simulations. Exits 1 when a level is
# not solved or the curve breaks a rule: two actions or more from level 11 on, three or more from
# 21 on, and block means that rise from block to block.
#   tools/solver-table.sh [BUILD_DIR]        (JOBS=4 by default)
set -uo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build}/src/app/frostpin"
jobs=${JOBS:-4}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
seq 1 37 | xargs -P "$jobs" -I{} sh -c "'$exe' --solve {} --budget 240 >'$tmp/{}.out' 2>&1"
status=0
echo "| level | shortest win (actions) | the trap (the printed loss's first action) | simulations | seconds |"
echo "|---|---|---|---|---|"
declare -A sum count
for n in $(seq 1 37); do
  out="$tmp/$n.out"
  last=$(grep -E "^level $n: [0-9]+ simulations" "$out")
  if [ -z "$last" ]; then
    echo "level $n: not solved: $(grep '^frostpin' "$out" | head -1)" >&2
    status=1
    continue
  fi
  sims=$(sed -E 's/^level [0-9]+: ([0-9]+) simulations in ([0-9.]+) s.*/\1/' <<<"$last")
  secs=$(sed -E 's/^level [0-9]+: ([0-9]+) simulations in ([0-9.]+) s.*/\2/' <<<"$last")
  win=$(sed -n 's/^win: //p' "$out")
  loss=$(sed -n 's/^loss: //p' "$out")
  actions=$(grep -oE '(^|; )(press|drag|tap) ' <<<"$win" | wc -l)
  trap_=$(grep -oE '(press|drag|tap) [^;]+' <<<"$loss" | head -1 | sed -E 's#(press|drag|tap) WorldLevels/Level[0-9]+/##')
  [ -z "$trap_" ] && trap_="(waiting)"
  echo "| $n | $actions | $trap_ | $sims | $secs |"
  block=$(( (n - 1) / 10 ))
  sum[$block]=$(( ${sum[$block]:-0} + sims )); count[$block]=$(( ${count[$block]:-0} + 1 ))
  if { [ "$n" -ge 11 ] && [ "$actions" -lt 2 ]; } || { [ "$n" -ge 21 ] && [ "$actions" -lt 3 ]; }; then
    echo "level $n: its shortest win takes $actions action(s)" >&2
    status=1
  fi
done
echo
echo "| levels | mean simulations |"
echo "|---|---|"
prev=-1
for b in 0 1 2 3; do
  [ -z "${count[$b]:-}" ] && continue
  mean=$(( sum[$b] / count[$b] ))
  last=$(( b * 10 + count[$b] ))
  echo "| $((b * 10 + 1))-$last | $mean |"
  if [ "$mean" -le "$prev" ]; then
    echo "levels $((b * 10 + 1))-$last: mean $mean simulations, not above the block before ($prev)" >&2
    status=1
  fi
  prev=$mean
done
exit $status
